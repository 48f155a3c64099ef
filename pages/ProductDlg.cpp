#include "pages/ProductDlg.h"

#include "model/Product.h"
#include "pages/SelectionCombos.h"

CProductDlg::CProductDlg(QWidget* parent) : CModalDialog(IDD_PRODUCT, parent) {
}

QWidget* CProductDlg::CreateControl(const ControlTemplate& control) {
    switch (control.id) {
        case IDC_LEFT_OPERAND:
            return leftOperand_ = new CVariableCombo(this);
        case IDC_OPERATOR:
            return operator_ = new COperatorCombo(this);
        case IDC_RIGHT_OPERAND:
            return rightOperand_ = new CVariableCombo(this);
        default:
            return nullptr;
    }
}

// A comparison outside a design has nothing to choose from: its lists stay empty.
bool CProductDlg::OnInitDialog() {
    CModalDialog::OnInitDialog();
    const CStateDoc* doc = product_ ? product_->GetDoc() : nullptr;
    if (doc) {
        leftOperand_->Fill(doc, product_->GetLOperand(), kReadableObjects);
        rightOperand_->Fill(doc, product_->GetROperand(), kReadableObjects);
        operator_->Fill(doc, product_->GetOperator());
    }
    return true;
}

// Operands without a choice become none; an operator without a choice keeps the stored one.
void CProductDlg::ApplyChanges() {
    if (!product_)
        return;
    product_->SetLOperand(leftOperand_->GetSelected());
    product_->SetROperand(rightOperand_->GetSelected());
    product_->SetOperator(operator_->GetSelected());
    product_ = nullptr;
}
