#include "pages/StateDlg.h"

CStateDlg::CStateDlg(QWidget* parent) : CNamedObjectPage(IDD_STATE_PAGE, parent) {
}
