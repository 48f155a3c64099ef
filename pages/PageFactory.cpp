#include "pages/PageFactory.h"

#include <memory>

#include "pages/BranchDlg.h"
#include "pages/MacroDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"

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

}  // namespace

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int image) {
    switch (image) {
        case CKorvandelDlg::kImageBranch:
            return CreateNamedPage<CBranchDlg, CBranch>(mainWindow, object);
        case CKorvandelDlg::kImageOnEnter:
        case CKorvandelDlg::kImageOnExit:
            return CreateNamedPage<CMacroDlg, CMacro>(mainWindow, object);
        default:
            return nullptr;
    }
}
