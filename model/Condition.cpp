#include "model/Condition.h"

#include <algorithm>

#include "model/Branch.h"
#include "model/ProductTerm.h"
#include "model/StateDoc.h"

KV_IMPLEMENT_SERIAL(CCondition, 1)

CCondition::~CCondition() {
    terms_.DeleteAllFromHead();
}

CStateDoc* CCondition::GetDoc() const {
    return parent_ ? parent_->GetDoc() : nullptr;
}

void CCondition::SetModified() {
    if (CStateDoc* doc = GetDoc())
        doc->SetModified(true);
}

void CCondition::AddTerm(CProductTerm* term) {
    term->SetParent(this);
    terms_.AddTail(term);
    SetModified();
}

bool CCondition::RemoveTermAt(ObList<CProductTerm>::Position pos) {
    if (!pos)
        return false;
    CProductTerm* term = ObList<CProductTerm>::GetAt(pos);
    terms_.RemoveAt(pos);
    delete term;
    SetModified();
    return true;
}

bool CCondition::RemoveTerm(CProductTerm* term) {
    return RemoveTermAt(terms_.Find(term));
}

int CCondition::GetMaxTermLength() const {
    int longest = 0;
    for (const CProductTerm* term : terms_) longest = std::max(longest, term->GetProductList().GetCount());
    return longest;
}

Text CCondition::GetText() const {
    const bool enclose = terms_.GetCount() > 1;
    Text text;
    bool first = true;
    for (const CProductTerm* term : terms_) {
        if (!first)
            text += u"||";
        text += enclose ? u"(" + term->GetText() + u")" : term->GetText();
        first = false;
    }
    return text;
}

void CCondition::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    for (const CProductTerm* term : terms_) term->GetReferenceList(target, refs);
}
