// The reference rule of the design: nothing is deleted while something still points at it.
#include "model/Branch.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "platform/Host.h"
#include "res/Strings.h"

namespace {

template <class T>
Text NameOf(const T* object) {
    return object ? object->GetName() : Text();
}

// The name that the "can not be deleted" message gives the searched object; other targets have none.
Text TargetName(const CObject* target) {
    if (const auto* variable = dynamic_cast<const CVariable*>(target))
        return variable->GetName();
    if (const auto* state = dynamic_cast<const CState*>(target))
        return state->GetName();
    return {};
}

Text StatePath(const CState* state) {
    return NameOf(state ? state->GetMachine() : nullptr) + u"." + NameOf(state);
}

Text BranchPath(const CBranch* branch) {
    return StatePath(branch ? branch->GetState() : nullptr) + u"." + NameOf(branch);
}

Text ProductPath(const CProduct* product) {
    const CProductTerm* term = product->GetTerm();
    const CCondition* condition = term ? term->GetParent() : nullptr;
    const CBranch* branch = condition ? condition->GetParent() : nullptr;
    return BranchPath(branch) + u"." + LoadText(IDS_BRANCH_CONDITION);
}

Text OperationPath(const COperation* operation) {
    const CMacro* macro = operation->GetMacro();
    return StatePath(macro ? macro->GetState() : nullptr) + u"." + NameOf(macro) + u"." + NameOf(operation);
}

Text PathOf(const CObject* object) {
    if (const auto* product = dynamic_cast<const CProduct*>(object))
        return ProductPath(product);
    if (const auto* operation = dynamic_cast<const COperation*>(object))
        return OperationPath(operation);
    if (const auto* branch = dynamic_cast<const CBranch*>(object))
        return BranchPath(branch);
    return {};
}

}  // namespace

int CStateDoc::FindReferences(const CObject* target, ReferenceList* refs, unsigned messageId) const {
    ReferenceList temporary;
    ReferenceList& list = refs ? *refs : temporary;
    for (const CVariable* object : objects_) object->GetReferenceList(target, list);
    const int count = list.GetCount();
    if (messageId != 0 && count > 0) {
        kv::ShowMessage(LoadText(messageId) + u"\n\n" + TargetName(target) + LoadText(IDS_IS_REFERENCED_BY) +
                            BuildPathList(list),
                        kv::MessageIcon::Exclamation);
    }
    return count;
}

Text CStateDoc::BuildPathList(const ReferenceList& refs) {
    Text paths;
    bool first = true;
    for (const CObject* object : refs) {
        if (!first)
            paths += u"\n";
        paths += PathOf(object);
        first = false;
    }
    return paths;
}

bool CStateDoc::DeleteObject(CVariable* object) {
    if (FindReferences(object, nullptr, IDS_CANNOT_DELETE) > 0)
        return false;
    auto pos = objects_.Find(object);
    if (!pos)
        return false;
    objects_.RemoveAt(pos);
    ClearArgumentSlots(object);
    delete object;
    SetModified(true);
    return true;
}

// An argument slot that the operation's method does not use is no reference, so the check above let
// the object go; the slot must not keep pointing at it.
void CStateDoc::ClearArgumentSlots(const CVariable* object) {
    for (const CVariable* machine : objects_) {
        for (CState* state : machine->GetStateList()) {
            for (CMacro* macro : {state->GetOnEnter(), state->GetOnExit()}) {
                for (COperation* operation : macro->GetOperationList()) {
                    for (int slot = 0; slot < COperation::kArgCount; ++slot) {
                        if (operation->GetArg(slot) == object)
                            operation->SetArg(slot, nullptr);
                    }
                }
            }
        }
    }
}
