// One state of a state machine.
#pragma once

#include "model/Macro.h"
#include "model/ReferenceList.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CBranch;
class CStateDoc;
class CVariable;

// A state owns its branches, in the order they are compiled, and embeds its entry and exit macros.
// Its place in the machine's state list is its number; the first state is the machine's start state.
class CState : public CObject {
    KV_DECLARE_SERIAL(CState)

public:
    CState() : CState(nullptr, Text()) {}
    CState(CVariable* machine, const Text& name);
    // Destroying a state marks the design modified, also when its macros are empty.
    ~CState() override;

    CVariable* GetMachine() const { return machine_; }
    // The machine's document; none without a machine or when the machine has none.
    CStateDoc* GetDoc() const;
    Text GetName() const { return name_; }
    Text GetComment() const { return comment_; }
    CMacro* GetOnEnter() { return &onEnter_; }
    const CMacro* GetOnEnter() const { return &onEnter_; }
    CMacro* GetOnExit() { return &onExit_; }
    const CMacro* GetOnExit() const { return &onExit_; }

    const ObList<CBranch>& GetBranchList() const { return branches_; }
    ObList<CBranch>::Position GetFirstBranchPosition() const { return branches_.GetHeadPosition(); }
    CBranch* GetNextBranch(ObList<CBranch>::Position& pos) const { return branches_.GetNext(pos); }
    int GetBranchCount() const { return branches_.GetCount(); }
    // The 0-based place in the machine's state list; -1 when the machine does not hold this state.
    int GetIndex() const;

    // Marks the document modified, when there is one.
    void SetModified();

    void SetMachine(CVariable* machine) { machine_ = machine; }
    void SetName(const Text& name);
    void SetComment(const Text& comment);

    // Appends a branch and returns its index.
    int AddBranch(CBranch* branch);
    // Appends a branch "New Branch" without a Goto.
    CBranch* NewBranch();
    bool MoveBranch(CBranch* branch, bool up, bool apply);
    // Nothing refers to a branch, so no reference check is needed.
    bool DeleteBranch(CBranch* branch);

    // Appends what refers to the target: the branches for any target, then the macros for a variable
    // or a method (the only things operations refer to).
    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;
    // Lets go of the objects it owns and of its owner, deleting none: a failed load deletes each
    // object it created by itself.
    void ReleaseOwned();

private:
    CVariable* machine_ = nullptr;
    Text name_;
    Text comment_;
    ObList<CBranch> branches_;
    CMacro onEnter_;
    CMacro onExit_;
};
