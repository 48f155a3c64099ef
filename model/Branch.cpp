#include "model/Branch.h"

#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "platform/MoveList.h"
#include "target/Operator.h"

KV_IMPLEMENT_SERIAL(CBranch, 1)

CBranch::CBranch(CState* state, const Text& name) : state_(state), name_(name) {
    condition_.SetParent(this);
}

CStateDoc* CBranch::GetDoc() const {
    return state_ ? state_->GetDoc() : nullptr;
}

void CBranch::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void CBranch::SetName(const Text& name) {
    if (name != name_)
        SetModified();
    name_ = name;
}

void CBranch::SetComment(const Text& comment) {
    if (comment != comment_)
        SetModified();
    comment_ = comment;
}

void CBranch::SetGoto(CState* state) {
    if (state != goto_)
        SetModified();
    goto_ = state;
}

bool CBranch::MoveTerm(CProductTerm* term, bool up, bool apply) {
    if (apply)
        SetModified();
    return MoveListObject(condition_.terms_, term, up, apply);
}

void CBranch::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    if (dynamic_cast<const CState*>(target)) {
        if (goto_ == target)
            refs.AddTail(this);
    } else if (dynamic_cast<const CVariable*>(target) || dynamic_cast<const COperator*>(target)) {
        condition_.GetReferenceList(target, refs);
    }
}
