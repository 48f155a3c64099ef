#include "model/Macro.h"

#include "model/Operation.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "platform/MoveList.h"

KV_IMPLEMENT_SERIAL(CMacro, 1)

CMacro::~CMacro() {
    operations_.DeleteAllFromHead();
}

CStateDoc* CMacro::GetDoc() const {
    return state_ ? state_->GetDoc() : nullptr;
}

void CMacro::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void CMacro::SetName(const Text& name) {
    if (name != name_)
        SetModified();
    name_ = name;
}

void CMacro::SetComment(const Text& comment) {
    if (comment != comment_)
        SetModified();
    comment_ = comment;
}

int CMacro::AddOperation(COperation* operation) {
    const int index = operations_.GetCount();
    operations_.AddTail(operation);
    operation->SetMacro(this);
    SetModified();
    return index;
}

bool CMacro::RemoveOperationAt(ObList<COperation>::Position pos) {
    if (!pos)
        return false;
    COperation* operation = ObList<COperation>::GetAt(pos);
    operations_.RemoveAt(pos);
    delete operation;
    SetModified();
    return true;
}

bool CMacro::RemoveOperation(COperation* operation) {
    return RemoveOperationAt(operations_.Find(operation));
}

void CMacro::RemoveAllOperations() {
    operations_.DeleteAllFromHead();
    SetModified();
}

bool CMacro::MoveOperation(COperation* operation, bool up, bool apply) {
    if (apply)
        SetModified();
    return MoveListObject(operations_, operation, up, apply);
}

void CMacro::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    for (const COperation* operation : operations_) operation->GetReferenceList(target, refs);
}
