#include "pages/PageFactory.h"

#include "model/StateDoc.h"
#include "pages/BrowseTextDlg.h"
#include "pages/OptionsDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "target/Options.h"

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int image) {
    if (auto* doc = dynamic_cast<CStateDoc*>(object); doc && image == CKorvandelDlg::kImageTextual) {
        auto* page = new CBrowseTextDlg(&mainWindow);
        page->Create();
        page->SetObject(doc);
        return page;
    }
    if (auto* options = dynamic_cast<COptions*>(object)) {
        auto* page = new COptionsDlg(&mainWindow);
        page->Create();
        page->SetObject(options);
        return page;
    }
    return nullptr;
}
