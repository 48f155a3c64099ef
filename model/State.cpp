#include "model/State.h"

#include "model/Branch.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "platform/MoveList.h"
#include "res/Strings.h"
#include "target/Method.h"

KV_IMPLEMENT_SERIAL(CState, 1)

CState::CState(CVariable* machine, const Text& name) : machine_(machine), name_(name) {
    onEnter_.SetState(this);
    onExit_.SetState(this);
}

// The macros are emptied here, exit macro first, because emptying a macro marks the design modified
// through this state and its machine: once the body has ended the state is no longer whole.
CState::~CState() {
    branches_.DeleteAllFromHead();
    onExit_.RemoveAllOperations();
    onEnter_.RemoveAllOperations();
}

CStateDoc* CState::GetDoc() const {
    return machine_ ? machine_->GetDoc() : nullptr;
}

int CState::GetIndex() const {
    return machine_ ? machine_->GetStateList().IndexOf(this) : -1;
}

void CState::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void CState::SetName(const Text& name) {
    if (name != name_)
        SetModified();
    name_ = name;
}

void CState::SetComment(const Text& comment) {
    if (comment != comment_)
        SetModified();
    comment_ = comment;
}

int CState::AddBranch(CBranch* branch) {
    const int index = branches_.GetCount();
    branches_.AddTail(branch);
    branch->SetState(this);
    SetModified();
    return index;
}

CBranch* CState::NewBranch() {
    auto* branch = new CBranch(this, LoadText(IDS_NEW_BRANCH));
    AddBranch(branch);
    return branch;
}

bool CState::MoveBranch(CBranch* branch, bool up, bool apply) {
    if (apply)
        SetModified();
    return MoveListObject(branches_, branch, up, apply);
}

bool CState::DeleteBranch(CBranch* branch) {
    auto pos = branches_.Find(branch);
    if (!pos)
        return false;
    branches_.RemoveAt(pos);
    delete branch;
    SetModified();
    return true;
}

void CState::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    for (const CBranch* branch : branches_) branch->GetReferenceList(target, refs);
    if (dynamic_cast<const CVariable*>(target) || dynamic_cast<const CMethod*>(target)) {
        onEnter_.GetReferenceList(target, refs);
        onExit_.GetReferenceList(target, refs);
    }
}
