// One run row: which design object sits at which index of the state program image.
#pragma once

#include "platform/Object.h"

class CVariable;

// The Run and Debug page lists one row per design object and watches the object's value (a variable,
// world input or world output) or state (a state machine) through the row's index. The object is not
// owned; the row never looks at it.
class CRunVariable : public CObject {
    KV_DECLARE_SERIAL(CRunVariable)

public:
    CRunVariable() = default;
    CRunVariable(CVariable* object, int index) : index_(index), object_(object) {}

    // The machine index for a state machine, the variable index for every other object.
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    CVariable* GetVariable() const { return object_; }
    void SetVariable(CVariable* object) { object_ = object; }

private:
    int index_ = 0;
    CVariable* object_ = nullptr;
};
