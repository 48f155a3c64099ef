// A named, ordered list of operations: the entry or exit macro of a state.
#pragma once

#include "model/ReferenceList.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class COperation;
class CState;
class CStateDoc;

// A macro lives embedded in its state and owns its operations, which run in list order.
class CMacro : public CObject {
    KV_DECLARE_SERIAL(CMacro)

public:
    CMacro() = default;
    // Frees the operations still held without marking anything: the embedding state empties its
    // macros, marking the design, while it is still whole.
    ~CMacro() override;

    CState* GetState() const { return state_; }
    void SetState(CState* state) { state_ = state; }
    // The document reached through state and machine; none when there is no such chain.
    CStateDoc* GetDoc() const;
    Text GetName() const { return name_; }
    Text GetComment() const { return comment_; }

    const ObList<COperation>& GetOperationList() const { return operations_; }
    ObList<COperation>::Position GetFirstOperationPosition() const { return operations_.GetHeadPosition(); }
    COperation* GetNextOperation(ObList<COperation>::Position& pos) const { return operations_.GetNext(pos); }

    // Marks the document modified, when there is one.
    void SetModified();

    void SetName(const Text& name);
    void SetComment(const Text& comment);

    // Appends an operation and returns its index.
    int AddOperation(COperation* operation);
    bool RemoveOperationAt(ObList<COperation>::Position pos);
    bool RemoveOperation(COperation* operation);
    // Deletes every operation and marks the design modified, also when there was none.
    void RemoveAllOperations();
    bool MoveOperation(COperation* operation, bool up, bool apply);

    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Writes or reads the object's record in a design file.
    void Serialize(CArchiveEx& ar) override;
    // Lets go of the objects it owns and of its owner, deleting none: a failed load deletes each
    // object it created by itself.
    void ReleaseOwned();

private:
    CState* state_ = nullptr;
    Text name_;
    Text comment_;
    ObList<COperation> operations_;
};
