// The modal editor of one comparison of a product term: its left operand, its operator and its right
// operand.
#pragma once

#include "shell/ModalDialog.h"

class COperatorCombo;
class CProduct;
class CVariableCombo;

// Holds the user's choices in its three lists and writes them into the comparison only on OK.
class CProductDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CProductDlg(QWidget* parent = nullptr);

    // The comparison to edit; set before DoModal. OK writes into it and lets it go.
    void SetProduct(CProduct* product) { product_ = product; }

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void ApplyChanges() override;

private:
    CProduct* product_ = nullptr;
    CVariableCombo* leftOperand_ = nullptr;
    COperatorCombo* operator_ = nullptr;
    CVariableCombo* rightOperand_ = nullptr;
};
