#include "pages/ReferencedObjectPage.h"

#include "model/StateDoc.h"
#include "target/Method.h"

namespace {

// One dotted path per design object that refers to the object, one to a line.
Text ReferencePaths(const CVariable& object) {
    const CStateDoc* doc = object.GetDoc();
    if (!doc)
        return {};
    ReferenceList references;
    doc->FindReferences(&object, &references, 0);
    return CStateDoc::BuildPathList(references);
}

}  // namespace

void CReferencedObjectPage::LayoutControls() {
    CNamedObjectPage::LayoutControls();
    AnchorControl(IDC_METHODS, {.left = {0, ANCHOR_GAP},
                                .right = {0, ANCHOR_KEEP},
                                .top = {0, ANCHOR_KEEP},
                                .bottom = {0, ANCHOR_GAP}});
    AnchorControl(IDC_REFERENCES, {.left = {IDC_METHODS, ANCHOR_GAP},
                                   .right = {0, ANCHOR_GAP},
                                   .top = {IDC_METHODS, ANCHOR_SAME},
                                   .bottom = {0, ANCHOR_GAP}});
}

void CReferencedObjectPage::LoadFields() {
    CNamedObjectPage::LoadFields();
    methods_ = GetMethodListText(&object_->GetMethodList());
    references_ = ReferencePaths(*object_);
}

void CReferencedObjectPage::ExchangeMethodsAndReferences(CDataExchange& dx) {
    DDX_Text(dx, IDC_METHODS, methods_);
    DDX_Text(dx, IDC_REFERENCES, references_);
}
