#include "pages/PageFactory.h"

#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"

CPropertyPage* CreatePage(CKorvandelDlg&, CObject*, int) {
    return nullptr;
}
