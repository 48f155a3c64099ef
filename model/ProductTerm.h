// A product term of a condition: an AND of comparisons.
#pragma once

#include "model/ReferenceList.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CCondition;
class CProduct;
class CStateDoc;

// Owns its comparisons in the user's order.
class CProductTerm : public CObject {
    KV_DECLARE_SERIAL(CProductTerm)

public:
    CProductTerm() = default;
    ~CProductTerm() override;

    CCondition* GetParent() const { return parent_; }
    void SetParent(CCondition* condition) { parent_ = condition; }
    // The document reached through condition, branch, state and machine; none when there is no such chain.
    CStateDoc* GetDoc() const;

    const ObList<CProduct>& GetProductList() const { return products_; }
    ObList<CProduct>::Position GetFirstProductPosition() const { return products_.GetHeadPosition(); }
    CProduct* GetNextProduct(ObList<CProduct>::Position& pos) const { return products_.GetNext(pos); }

    void AddProduct(CProduct* product);
    bool RemoveProductAt(ObList<CProduct>::Position pos);
    bool RemoveProduct(CProduct* product);
    bool MoveProduct(CProduct* product, bool up, bool apply);

    // The comparisons joined by "&&", each in parentheses when there is more than one.
    Text GetText() const;

    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;
    // Lets go of the objects it owns and of its owner, deleting none: a failed load deletes each
    // object it created by itself.
    void ReleaseOwned();

private:
    void SetModified();

    ObList<CProduct> products_;
    CCondition* parent_ = nullptr;
};
