#include "pages/PageFactory.h"

#include <memory>

#include "model/StateDoc.h"
#include "pages/BranchDlg.h"
#include "pages/BrowseTextDlg.h"
#include "pages/MachineDlg.h"
#include "pages/MacroDlg.h"
#include "pages/OptionsDlg.h"
#include "pages/RunDlg.h"
#include "pages/StateDlg.h"
#include "pages/StateDocDlg.h"
#include "pages/VariableDlg.h"
#include "pages/WorldDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "stateprog/Run.h"
#include "target/Options.h"

namespace {

// The page for an object of the class the page edits, nothing for an object of another class;
// `attach` hands the page its object and answers whether the page took it. A page that did not is
// taken down again at once, and the placeholder shows instead.
template <class Page, class Object, class Attach>
CPropertyPage* MakePage(CKorvandelDlg& mainWindow, CObject* object, Attach attach) {
    auto* typed = dynamic_cast<Object*>(object);
    if (!typed)
        return nullptr;
    auto page = std::make_unique<Page>(&mainWindow);
    if (!page->Create() || !attach(*page, typed))
        return nullptr;
    return page.release();
}

// A page that edits a name tells the main window of it while the user types.
template <class Page, class Object>
CPropertyPage* MakeNamedObjectPage(CKorvandelDlg& mainWindow, CObject* object) {
    return MakePage<Page, Object>(mainWindow, object, [](Page& page, Object* typed) {
        page.SetObject(typed, &CKorvandelDlg::OnNameChanged);
        return page.IsAttached();
    });
}

// The Design Console tells the main window of every change of the design as a whole.
CPropertyPage* MakeDesignConsole(CKorvandelDlg& mainWindow, CObject* object) {
    return MakePage<CStateDocDlg, CStateDoc>(mainWindow, object, [](CStateDocDlg& page, CStateDoc* doc) {
        page.SetObject(doc, &CKorvandelDlg::OnDesignChanged);
        return true;
    });
}

// A page that changes nothing that the tree shows, and so tells the main window nothing.
template <class Page, class Object>
CPropertyPage* MakeSilentPage(CKorvandelDlg& mainWindow, CObject* object) {
    return MakePage<Page, Object>(mainWindow, object, [](Page& page, Object* typed) {
        page.SetObject(typed);
        return true;
    });
}

// Only while the design has a target; the attach compiles and restarts the design.
CPropertyPage* MakeRunPage(CKorvandelDlg& mainWindow, CObject* object) {
    const auto* run = dynamic_cast<CRun*>(object);
    if (!run || !run->GetDocument() || !run->GetDocument()->HasTarget())
        return nullptr;
    return MakePage<CRunDlg, CRun>(mainWindow, object,
                                   [](CRunDlg& page, CRun* typed) { return page.SetRun(typed); });
}

}  // namespace

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int image) {
    switch (image) {
        case CKorvandelDlg::kImageDesign:
            return MakeDesignConsole(mainWindow, object);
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
        case CKorvandelDlg::kImageRun:
            return MakeRunPage(mainWindow, object);
        default:
            return nullptr;
    }
}
