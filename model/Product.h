// A comparison of two design objects with an operator of the target.
#pragma once

#include "model/ReferenceList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class COperator;
class CProductTerm;
class CStateDoc;
class CVariable;

// Keeps only the operator's ID; the operator itself is found again in the document's target.
class CProduct : public CObject {
    KV_DECLARE_SERIAL(CProduct)

public:
    CProduct() = default;

    CProductTerm* GetTerm() const { return term_; }
    void SetTerm(CProductTerm* term) { term_ = term; }
    // The document reached through term, condition, branch, state and machine; none when there is no
    // such chain.
    CStateDoc* GetDoc() const;
    CVariable* GetLOperand() const { return left_; }
    CVariable* GetROperand() const { return right_; }
    int GetOperatorID() const { return operatorId_; }
    // The first operator of the document's target with the operator ID; none without a document.
    COperator* GetOperator() const;

    void SetLOperand(CVariable* operand);
    void SetROperand(CVariable* operand);
    void SetOperatorID(int operatorId);
    // Takes the operator's ID; none changes nothing.
    void SetOperator(const COperator* op);

    // The left name, the operator's format and the right name run together; "[missing operand]"
    // while an operand is missing or no document is reachable.
    Text GetText() const;

    // Appends this comparison once when either operand is the target variable, or when its operator
    // equals the target operator.
    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;

private:
    void SetModified();

    CProductTerm* term_ = nullptr;
    CVariable* left_ = nullptr;
    CVariable* right_ = nullptr;
    int operatorId_ = 0;
};
