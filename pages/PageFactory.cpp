#include "pages/PageFactory.h"

#include <memory>

#include "model/StateDoc.h"
#include "pages/BranchDlg.h"
#include "pages/BrowseTextDlg.h"
#include "pages/MachineDlg.h"
#include "pages/MacroDlg.h"
#include "pages/OptionsDlg.h"
#include "pages/StateDlg.h"
#include "pages/VariableDlg.h"
#include "pages/WorldDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "target/Options.h"

namespace {

// A page of the class for objects of that class, told of name changes like every page with a name.
template <class Page, class Object>
CPropertyPage* MakeNamedObjectPage(CKorvandelDlg& mainWindow, CObject* object) {
    auto* typed = dynamic_cast<Object*>(object);
    if (!typed)
        return nullptr;
    auto page = std::make_unique<Page>(&mainWindow);
    if (!page->Create())
        return nullptr;
    page->SetObject(typed, &CKorvandelDlg::OnNameChanged);
    return page->IsAttached() ? page.release() : nullptr;
}

// A page that changes nothing that the tree shows, and so tells the main window nothing.
template <class Page, class Object>
CPropertyPage* MakeSilentPage(CKorvandelDlg& mainWindow, CObject* object) {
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
        case CKorvandelDlg::kImageMachine:
            return MakeNamedObjectPage<CMachineDlg, CVariable>(mainWindow, object);
        case CKorvandelDlg::kImageVariable:
            return MakeNamedObjectPage<CVariableDlg, CVariable>(mainWindow, object);
        case CKorvandelDlg::kImageWorldInput:
        case CKorvandelDlg::kImageWorldOutput:
            return MakeNamedObjectPage<CWorldDlg, CVariable>(mainWindow, object);
        case CKorvandelDlg::kImageState:
            return MakeNamedObjectPage<CStateDlg, CState>(mainWindow, object);
        case CKorvandelDlg::kImageBranch:
            return MakeNamedObjectPage<CBranchDlg, CBranch>(mainWindow, object);
        case CKorvandelDlg::kImageOnEnter:
        case CKorvandelDlg::kImageOnExit:
            return MakeNamedObjectPage<CMacroDlg, CMacro>(mainWindow, object);
        case CKorvandelDlg::kImageTextual:
            return MakeSilentPage<CBrowseTextDlg, CStateDoc>(mainWindow, object);
        case CKorvandelDlg::kImageOptions:
            return MakeSilentPage<COptionsDlg, COptions>(mainWindow, object);
        default:
            return nullptr;
    }
}
