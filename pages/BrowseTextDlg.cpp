#include "pages/BrowseTextDlg.h"

#include "model/Documentation.h"
#include "shell/DataExchange.h"

CBrowseTextDlg::CBrowseTextDlg(QWidget* parent) : CPropertyPage(IDD_DOCUMENTATION_PAGE, parent) {
}

void CBrowseTextDlg::SetObject(CStateDoc* doc) {
    if (IsAttached())
        ApplyChanges();
    doc_ = doc;
    listing_ = doc_ ? kv::BuildDocumentation(*doc_) : Text();
    UpdateData(false);
}

void CBrowseTextDlg::LayoutControls() {
    CPropertyPage::LayoutControls();
    AnchorControl(IDC_LISTING,
                  {.left = {0, 0}, .right = {0, 0}, .top = {IDC_PAGE_TITLE, ANCHOR_GAP}, .bottom = {0, 0}});
}

void CBrowseTextDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_LISTING, listing_);
}
