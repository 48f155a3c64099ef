#include "pages/WorldDlg.h"

CWorldDlg::CWorldDlg(QWidget* parent) : CReferencedObjectPage(IDD_WORLD_PAGE, parent) {
}

void CWorldDlg::LoadFields() {
    CReferencedObjectPage::LoadFields();
    stubId_ = object_->GetSubID();
}

// Name and stub number are only shown; the comment is all the user can change.
void CWorldDlg::WriteFields(bool) {
    object_->SetComment(comment_);
}

// The stub number is not range-checked: a target library may give one beyond the five bits the image
// keeps, and a check would fail at every keystroke in the comment and lose the comment when the page
// is left.
void CWorldDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_STUB_ID, stubId_);
    ExchangeNameAndComment(dx);
    ExchangeMethodsAndReferences(dx);
}
