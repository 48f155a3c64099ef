#include "pages/PageFactory.h"

#include <memory>

#include "model/StateDoc.h"
#include "pages/RunDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "stateprog/Run.h"

namespace {

// A page whose attach fails is taken down again at once; the placeholder shows instead.
CPropertyPage* CreateRunPage(CKorvandelDlg& mainWindow, CRun& run) {
    if (!run.GetDocument() || !run.GetDocument()->HasTarget())
        return nullptr;
    auto page = std::make_unique<CRunDlg>(&mainWindow);
    page->Create();
    if (!page->SetRun(&run))
        return nullptr;
    return page.release();
}

}  // namespace

CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int) {
    if (object->IsKindOf(RUNTIME_CLASS(CRun)))
        return CreateRunPage(mainWindow, *static_cast<CRun*>(object));
    return nullptr;
}
