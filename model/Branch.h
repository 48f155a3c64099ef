// One transition out of a state.
#pragma once

#include "model/Condition.h"
#include "model/ReferenceList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CProductTerm;
class CState;
class CStateDoc;

// A branch names the state to go to and embeds the condition under which the transition is taken.
class CBranch : public CObject {
    KV_DECLARE_SERIAL(CBranch)

public:
    CBranch() : CBranch(nullptr, Text()) {}
    CBranch(CState* state, const Text& name);

    CState* GetState() const { return state_; }
    void SetState(CState* state) { state_ = state; }
    // The state to go to; none while none is chosen.
    CState* GetGoto() const { return goto_; }
    Text GetName() const { return name_; }
    Text GetComment() const { return comment_; }
    CCondition* GetCondition() { return &condition_; }
    const CCondition* GetCondition() const { return &condition_; }
    // The document reached through state and machine; none when there is no such chain.
    CStateDoc* GetDoc() const;

    void SetName(const Text& name);
    void SetComment(const Text& comment);
    void SetGoto(CState* state);
    // Moves a product term of the condition.
    bool MoveTerm(CProductTerm* term, bool up, bool apply);

    // Appends this branch when it goes to the target state; looks into the condition for a target
    // variable or operator.
    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file. Loading makes the embedded condition
    // the parent of every product term it reads, which the file names as a condition record of its own.
    void Serialize(CArchiveEx& ar) override;

private:
    void SetModified();

    CState* state_ = nullptr;
    CState* goto_ = nullptr;
    Text name_;
    Text comment_;
    CCondition condition_;
};
