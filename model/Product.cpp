#include "model/Product.h"

#include "model/ProductTerm.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "target/Operator.h"

KV_IMPLEMENT_SERIAL(CProduct, 1)

CStateDoc* CProduct::GetDoc() const {
    return term_ ? term_->GetDoc() : nullptr;
}

COperator* CProduct::GetOperator() const {
    const CStateDoc* doc = GetDoc();
    if (!doc)
        return nullptr;
    for (COperator* op : doc->GetOperatorList()) {
        if (op->GetID() == operatorId_)
            return op;
    }
    return nullptr;
}

void CProduct::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void CProduct::SetLOperand(CVariable* operand) {
    if (operand != left_)
        SetModified();
    left_ = operand;
}

void CProduct::SetROperand(CVariable* operand) {
    if (operand != right_)
        SetModified();
    right_ = operand;
}

void CProduct::SetOperatorID(int operatorId) {
    if (operatorId != operatorId_)
        SetModified();
    operatorId_ = operatorId;
}

void CProduct::SetOperator(const COperator* op) {
    if (op)
        SetOperatorID(op->GetID());
}

Text CProduct::GetText() const {
    if (!left_ || !right_ || !GetDoc())
        return LoadText(IDS_MISSING_OPERAND);
    const COperator* op = GetOperator();
    return left_->GetName() + (op ? op->GetFormat() : Text()) + right_->GetName();
}

void CProduct::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    bool refers = false;
    if (dynamic_cast<const CVariable*>(target)) {
        refers = left_ == target || right_ == target;
    } else if (const auto* op = dynamic_cast<const COperator*>(target)) {
        const COperator* own = GetOperator();
        refers = own && own->IsEqual(op);
    }
    if (refers)
        refs.AddTail(this);
}
