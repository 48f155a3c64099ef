#include "pages/ValueDlg.h"

#include <QLineEdit>

#include "shell/DataExchange.h"

CValueDlg::CValueDlg(QWidget* parent) : CModalDialog(IDD_VALUE, parent) {
}

bool CValueDlg::OnInitDialog() {
    CModalDialog::OnInitDialog();
    if (auto* edit = Control<QLineEdit>(IDC_VALUE)) {
        edit->setFocus();
        edit->setSelection(0, 1);
    }
    return true;
}

void CValueDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_VALUE, value_);
    DDV_MinMaxInt(dx, IDC_VALUE, value_, -32768, 32767);
}
