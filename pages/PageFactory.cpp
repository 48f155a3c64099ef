#include "pages/PageFactory.h"

#include <memory>

#include "model/StateDoc.h"
#include "pages/BranchDlg.h"
#include "pages/BrowseTextDlg.h"
#include "pages/MacroDlg.h"
#include "pages/OptionsDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "target/Options.h"

namespace {

// A page that edits the name of its object and tells the main window while the user types.
template <class Page, class Object>
CPropertyPage* CreateNamedPage(CKorvandelDlg& mainWindow, CObject* object) {
    auto* typed = dynamic_cast<Object*>(object);
    if (!typed)
        return nullptr;
    auto page = std::make_unique<Page>(&mainWindow);
    if (!page->Create())
        return nullptr;
    page->SetObject(typed, &CKorvandelDlg::OnNameChanged);
    return page.release();
}

// A page that changes nothing that the tree shows, and so tells the main window nothing.
template <class Page, class Object>
CPropertyPage* CreateSilentPage(CKorvandelDlg& mainWindow, CObject* object) {
    auto* typed = dynamic_cast<Object*>(object);
    if (!typed)
        return nullptr;
    auto page = std::make_unique<Page>(&mainWindow);
    if (!page->Create())
        return nullptr;
    page->SetObject(typed);
    return page.release();
}

}  // namespace

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int image) {
    switch (image) {
        case CKorvandelDlg::kImageBranch:
            return CreateNamedPage<CBranchDlg, CBranch>(mainWindow, object);
        case CKorvandelDlg::kImageOnEnter:
        case CKorvandelDlg::kImageOnExit:
            return CreateNamedPage<CMacroDlg, CMacro>(mainWindow, object);
        case CKorvandelDlg::kImageTextual:
            return CreateSilentPage<CBrowseTextDlg, CStateDoc>(mainWindow, object);
        case CKorvandelDlg::kImageOptions:
            return CreateSilentPage<COptionsDlg, COptions>(mainWindow, object);
        default:
            return nullptr;
    }
}
