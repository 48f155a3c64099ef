#include "model/ProductTerm.h"

#include "model/Condition.h"
#include "model/Product.h"
#include "model/StateDoc.h"
#include "platform/MoveList.h"

KV_IMPLEMENT_SERIAL(CProductTerm, 1)

CProductTerm::~CProductTerm() {
    products_.DeleteAllFromHead();
}

CStateDoc* CProductTerm::GetDoc() const {
    return parent_ ? parent_->GetDoc() : nullptr;
}

void CProductTerm::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void CProductTerm::AddProduct(CProduct* product) {
    SetModified();
    product->SetTerm(this);
    products_.AddTail(product);
}

bool CProductTerm::RemoveProductAt(ObList<CProduct>::Position pos) {
    if (!pos)
        return false;
    CProduct* product = ObList<CProduct>::GetAt(pos);
    products_.RemoveAt(pos);
    delete product;
    SetModified();
    return true;
}

bool CProductTerm::RemoveProduct(CProduct* product) {
    return RemoveProductAt(products_.Find(product));
}

bool CProductTerm::MoveProduct(CProduct* product, bool up, bool apply) {
    if (apply)
        SetModified();
    return MoveListObject(products_, product, up, apply);
}

Text CProductTerm::GetText() const {
    const bool enclose = products_.GetCount() > 1;
    Text text;
    bool first = true;
    for (const CProduct* product : products_) {
        if (!first)
            text += u"&&";
        text += enclose ? u"(" + product->GetText() + u")" : product->GetText();
        first = false;
    }
    return text;
}

void CProductTerm::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    for (const CProduct* product : products_) product->GetReferenceList(target, refs);
}
