#include "pages/BrowseTextDlg.h"

#include "model/Documentation.h"
#include "shell/DataExchange.h"

CBrowseTextDlg::CBrowseTextDlg(QWidget* parent) : CObjectPage(IDD_DOCUMENTATION_PAGE, parent) {
}

void CBrowseTextDlg::LoadFields() {
    listing_ = kv::BuildDocumentation(*object_);
}

void CBrowseTextDlg::LayoutControls() {
    CPropertyPage::LayoutControls();
    AnchorControl(IDC_LISTING,
                  {.left = {0, 0}, .right = {0, 0}, .top = {IDC_PAGE_TITLE, ANCHOR_GAP}, .bottom = {0, 0}});
}

void CBrowseTextDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_LISTING, listing_);
}
