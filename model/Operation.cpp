#include "model/Operation.h"

#include "model/Macro.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "target/Method.h"

KV_IMPLEMENT_SERIAL(COperation, 1)

namespace {

bool IsSlot(int slot) {
    return slot >= 0 && slot < COperation::kArgCount;
}

}  // namespace

CStateDoc* COperation::GetDoc() const {
    return macro_ ? macro_->GetDoc() : nullptr;
}

CVariable* COperation::GetArg(int slot) const {
    return IsSlot(slot) ? args_[slot] : nullptr;
}

CMethod* COperation::GetMethod() const {
    return variable_ ? variable_->FindMethodByID(methodId_) : nullptr;
}

void COperation::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void COperation::SetName(const Text& name) {
    if (name != name_)
        SetModified();
    name_ = name;
}

void COperation::SetComment(const Text& comment) {
    if (comment != comment_)
        SetModified();
    comment_ = comment;
}

void COperation::SetVariable(CVariable* variable) {
    if (variable != variable_)
        SetModified();
    variable_ = variable;
}

void COperation::SetMethodID(int methodId) {
    if (methodId != methodId_)
        SetModified();
    methodId_ = methodId;
}

void COperation::SetArg(int slot, CVariable* argument) {
    if (!IsSlot(slot))
        return;
    if (argument != args_[slot])
        SetModified();
    args_[slot] = argument;
}

// The placeholders are replaced slot after slot, so an argument whose name is itself a placeholder of
// a later slot is replaced again.
Text COperation::GetText() const {
    if (!variable_)
        return {};
    const CMethod* method = GetMethod();
    if (!method)
        return LoadText(IDS_NO_METHOD_SELECTED);
    Text format = method->GetFormat();
    if (format.empty())
        return variable_->GetName();
    const Text separator = format.front() == u'=' ? u" " : u".";
    const Text stem = LoadText(IDS_ARG);
    for (int slot = 0; slot < kArgCount; ++slot) {
        if (args_[slot])
            format = kv::ReplaceAll(format, stem + kv::FormatInt(slot), args_[slot]->GetName());
    }
    return variable_->GetName() + separator + format;
}

void COperation::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    bool refers = false;
    if (const auto* variable = dynamic_cast<const CVariable*>(target)) {
        refers = RefersTo(variable);
    } else if (const auto* method = dynamic_cast<const CMethod*>(target)) {
        refers = RefersTo(method);
    }
    if (refers)
        refs.AddTail(this);
}

bool COperation::RefersTo(const CVariable* target) const {
    if (!variable_)
        return false;
    if (variable_ == target)
        return true;
    const CMethod* method = GetMethod();
    if (!method)
        return false;
    for (int slot = 0; slot < kArgCount; ++slot) {
        if (args_[slot] == target && method->UsesArg(slot))
            return true;
    }
    return false;
}

bool COperation::RefersTo(const CMethod* target) const {
    const CMethod* method = GetMethod();
    return method && method->IsEqual(target) && (!target->GetOwner() || target->GetOwner() == variable_);
}
