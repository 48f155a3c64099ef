// The condition of a branch: an OR of product terms.
#pragma once

#include "model/ReferenceList.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CBranch;
class CProductTerm;
class CStateDoc;

// Embedded in its branch; owns its product terms in the user's order.
class CCondition : public CObject {
    KV_DECLARE_SERIAL(CCondition)

public:
    CCondition() = default;
    ~CCondition() override;

    CBranch* GetParent() const { return parent_; }
    void SetParent(CBranch* branch) { parent_ = branch; }
    // The document reached through branch, state and machine; none when there is no such chain.
    CStateDoc* GetDoc() const;

    const ObList<CProductTerm>& GetTermList() const { return terms_; }
    ObList<CProductTerm>::Position GetFirstTermPosition() const { return terms_.GetHeadPosition(); }
    CProductTerm* GetNextTerm(ObList<CProductTerm>::Position& pos) const { return terms_.GetNext(pos); }

    void AddTerm(CProductTerm* term);
    bool RemoveTermAt(ObList<CProductTerm>::Position pos);
    bool RemoveTerm(CProductTerm* term);

    // The largest number of comparisons in any term; the branch page lays out one column for each.
    int GetMaxTermLength() const;
    // The terms joined by "||", each in parentheses when there is more than one.
    Text GetText() const;

    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;
    // Lets go of the objects it owns and of its owner, deleting none: a failed load deletes each
    // object it created by itself.
    void ReleaseOwned();

private:
    friend class CBranch;  // moves the terms of the condition it embeds

    void SetModified();

    ObList<CProductTerm> terms_;
    CBranch* parent_ = nullptr;
};
