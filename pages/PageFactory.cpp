#include "pages/PageFactory.h"

#include "pages/StateDocDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int image) {
    if (auto* doc = dynamic_cast<CStateDoc*>(object); doc && image == CKorvandelDlg::kImageDesign) {
        auto* page = new CStateDocDlg(&mainWindow);
        page->Create();
        page->SetObject(doc, &CKorvandelDlg::OnDesignChanged);
        return page;
    }
    return nullptr;
}
