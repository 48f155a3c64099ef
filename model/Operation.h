// One call of a target method on a design object, as a step of a macro.
#pragma once

#include <array>

#include "model/ReferenceList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CMacro;
class CMethod;
class CStateDoc;
class CVariable;

// An operation names its variable, the method by its ID among the variable's methods, and up to four
// argument objects that fill the placeholders "Arg0" to "Arg3" of the method's format. It owns nothing.
class COperation : public CObject {
    KV_DECLARE_SERIAL(COperation)

public:
    static constexpr int kArgCount = 4;

    COperation() = default;
    explicit COperation(CMacro* macro) : macro_(macro) {}

    CMacro* GetMacro() const { return macro_; }
    void SetMacro(CMacro* macro) { macro_ = macro; }
    // The document reached through macro, state and machine; none when there is no such chain.
    CStateDoc* GetDoc() const;
    Text GetName() const { return name_; }
    Text GetComment() const { return comment_; }
    CVariable* GetVariable() const { return variable_; }
    int GetMethodID() const { return methodId_; }
    // The argument in a slot from 0 to 3; none for an empty slot or any other slot number.
    CVariable* GetArg(int slot) const;
    // The variable's first method with the operation's method ID; none without a variable.
    CMethod* GetMethod() const;

    // Marks the document modified, when there is one.
    void SetModified();

    void SetName(const Text& name);
    void SetComment(const Text& comment);
    void SetVariable(CVariable* variable);
    void SetMethodID(int methodId);
    // Slots outside 0 to 3 do not exist: setting one does nothing.
    void SetArg(int slot, CVariable* argument);

    // The variable's name and the method's format with the arguments filled in, e.g. "X = A + B" for
    // a format beginning with "=", "X.Toggle()" otherwise.
    Text GetText() const;

    // Appends this operation when it refers to the target variable (as its variable or in an argument
    // slot that the method uses) or to the target method (an equal method, and the target belongs to
    // no object or to this operation's variable).
    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;

private:
    bool RefersTo(const CVariable* target) const;
    bool RefersTo(const CMethod* target) const;

    CMacro* macro_ = nullptr;
    Text name_;
    Text comment_;
    CVariable* variable_ = nullptr;
    int methodId_ = 0;
    std::array<CVariable*, kArgCount> args_{};
};
