#include "pages/MachineDlg.h"

CMachineDlg::CMachineDlg(QWidget* parent) : CNamedObjectPage(IDD_MACHINE_PAGE, parent) {
}

void CMachineDlg::LayoutControls() {
    CNamedObjectPage::LayoutControls();
    AnchorControl(IDC_COMMENT, {.left = {0, ANCHOR_GAP},
                                .right = {0, ANCHOR_GAP},
                                .top = {0, ANCHOR_KEEP},
                                .bottom = {0, ANCHOR_GAP}});
}
