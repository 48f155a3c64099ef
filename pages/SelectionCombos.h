// Drop-down lists that pick one object of the design: a design object, a state of a machine, an
// operator of the target or a method of an object. Each entry shows the object's text and carries the
// object itself, so a page reads back an object, never an index or a text.
#pragma once

#include "shell/ComboBox.h"

class CMethod;
class COperator;
class CState;
class CStateDoc;
class CVariable;

// The entries of a selection list: objects of one class, found again by identity. Every fill replaces
// them in one go, so that a sorted list sorts them once.
template <class Object>
class CObjectCombo : public CComboBox {
public:
    using CComboBox::CComboBox;

    // The selected object; nullptr when nothing is selected.
    Object* GetSelected() const { return static_cast<Object*>(GetItemDataPtr(GetCurSel())); }
    // Selects the first entry that carries the object; nullptr clears the selection and succeeds, an
    // object without an entry clears it and fails.
    bool Select(const Object* object) {
        if (!object) {
            SetCurSel(-1);
            return true;
        }
        const int index = FindItemDataPtr(object);
        SetCurSel(index);
        return index >= 0;
    }
};

// Type masks of CVariableCombo::Fill: bit Type admits the objects of that Type.
enum : unsigned {
    kWritableObjects = (1u << 2) | (1u << 4),              // variables and world outputs
    kReadableObjects = (1u << 2) | (1u << 3) | (1u << 4),  // variables, world inputs and outputs
};

class CVariableCombo : public CObjectCombo<CVariable> {
    Q_OBJECT

public:
    using CObjectCombo::CObjectCombo;
    // The design's objects whose Type the mask admits, named, in the design's order.
    bool Fill(const CStateDoc* doc, const CVariable* selected, unsigned typeMask);
};

class CStateCombo : public CObjectCombo<CState> {
    Q_OBJECT

public:
    using CObjectCombo::CObjectCombo;
    // The machine's states, named, in their order; nothing is selected afterwards.
    bool Fill(const CVariable* machine);
};

class COperatorCombo : public CObjectCombo<COperator> {
    Q_OBJECT

public:
    using CObjectCombo::CObjectCombo;
    // The target's comparison operators, shown by their formats.
    bool Fill(const CStateDoc* doc, const COperator* selected);
};

class CMethodCombo : public CObjectCombo<CMethod> {
    Q_OBJECT

public:
    using CObjectCombo::CObjectCombo;
    // The methods the object supports, shown by their formats.
    bool Fill(const CVariable* object, const CMethod* selected);
};
