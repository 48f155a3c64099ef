#include "pages/PageFactory.h"

#include <memory>

#include "model/Branch.h"
#include "model/Macro.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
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

// `attach` hands the page its object and answers whether the page took it. A page that did not is
// taken down again at once, and the placeholder shows instead.
template <class Page, class Object, class Attach>
CPropertyPage* MakePage(CKorvandelDlg& mainWindow, Object* object, Attach attach) {
    auto page = std::make_unique<Page>(&mainWindow);
    if (!page->Create() || !attach(*page, object))
        return nullptr;
    return page.release();
}

// A page that edits a name tells the main window of it while the user types.
template <class Page, class Object>
CPropertyPage* MakeNamedObjectPage(CKorvandelDlg& mainWindow, Object* object) {
    return MakePage<Page>(mainWindow, object, [](Page& page, Object* attached) {
        page.SetObject(attached, &CKorvandelDlg::OnNameChanged);
        return page.IsAttached();
    });
}

// A page that changes nothing that the tree shows, and so tells the main window nothing.
template <class Page, class Object>
CPropertyPage* MakeSilentPage(CKorvandelDlg& mainWindow, Object* object) {
    return MakePage<Page>(mainWindow, object, [](Page& page, Object* attached) {
        page.SetObject(attached);
        return true;
    });
}

// The Design Console tells the main window of every change of the design as a whole; the
// Documentation page only shows it.
CPropertyPage* MakeDocumentPage(CKorvandelDlg& mainWindow, CStateDoc* doc, int selectedImage) {
    if (selectedImage == CKorvandelDlg::kImageTextual)
        return MakeSilentPage<CBrowseTextDlg>(mainWindow, doc);
    if (selectedImage != CKorvandelDlg::kImageDesign)
        return nullptr;
    return MakePage<CStateDocDlg>(mainWindow, doc, [](CStateDocDlg& page, CStateDoc* attached) {
        page.SetObject(attached, &CKorvandelDlg::OnDesignChanged);
        return true;
    });
}

CPropertyPage* MakeDesignObjectPage(CKorvandelDlg& mainWindow, CVariable* object) {
    switch (object->GetType()) {
        case CVariable::kStateMachine:
            return MakeNamedObjectPage<CMachineDlg>(mainWindow, object);
        case CVariable::kVariable:
            return MakeNamedObjectPage<CVariableDlg>(mainWindow, object);
        case CVariable::kWorldInput:
        case CVariable::kWorldOutput:
            return MakeNamedObjectPage<CWorldDlg>(mainWindow, object);
        default:
            return nullptr;
    }
}

// Only while the design has a target; the attach compiles and restarts the design.
CPropertyPage* MakeRunPage(CKorvandelDlg& mainWindow, CRun* run) {
    if (!run->GetDocument() || !run->GetDocument()->HasTarget())
        return nullptr;
    return MakePage<CRunDlg>(mainWindow, run,
                             [](CRunDlg& page, CRun* attached) { return page.SetRun(attached); });
}

}  // namespace

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int selectedImage) {
    if (auto* doc = dynamic_cast<CStateDoc*>(object))
        return MakeDocumentPage(mainWindow, doc, selectedImage);
    if (auto* designObject = dynamic_cast<CVariable*>(object))
        return MakeDesignObjectPage(mainWindow, designObject);
    if (auto* state = dynamic_cast<CState*>(object))
        return MakeNamedObjectPage<CStateDlg>(mainWindow, state);
    if (auto* branch = dynamic_cast<CBranch*>(object))
        return MakeNamedObjectPage<CBranchDlg>(mainWindow, branch);
    if (auto* macro = dynamic_cast<CMacro*>(object))
        return MakeNamedObjectPage<CMacroDlg>(mainWindow, macro);
    if (auto* run = dynamic_cast<CRun*>(object))
        return MakeRunPage(mainWindow, run);
    if (auto* options = dynamic_cast<COptions*>(object))
        return MakeSilentPage<COptionsDlg>(mainWindow, options);
    return nullptr;
}
