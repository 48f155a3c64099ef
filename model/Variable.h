// Every top-level object of a design: state machine, variable, world input or world output.
#pragma once

#include "model/ReferenceList.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CMethod;
class CState;
class CStateDoc;

// One class serves four kinds of object, told apart by the Type. A state machine owns its states; the
// other kinds own the methods they support. The object points to its document without owning it;
// the world objects of a target description may have none.
class CVariable : public CObject {
    KV_DECLARE_SERIAL(CVariable)

public:
    // Type codes.
    static constexpr int kStateMachine = 1;
    static constexpr int kVariable = 2;
    static constexpr int kWorldInput = 3;
    static constexpr int kWorldOutput = 4;
    // The sub-code of a variable without an auto-decrement timer; n from 0 to 4 decrements every 10^n ms.
    static constexpr int kNoTimer = 31;

    CVariable() = default;
    CVariable(CStateDoc* doc, int type, const Text& name);
    ~CVariable() override;

    // Makes this object a copy of a world object: texts, document, Type, SubID, initial value and copies
    // (without owner) of its methods. States are not copied and this object's own are deleted.
    CVariable& operator=(const CVariable& other);

    Text GetName() const { return name_; }
    Text GetComment() const { return comment_; }
    int GetType() const { return type_; }
    int GetSubID() const { return subId_; }
    int GetValue() const { return value_; }
    CStateDoc* GetDoc() const { return doc_; }

    const ObList<CMethod>& GetMethodList() const { return methods_; }
    // The first method with this ID, or none.
    CMethod* FindMethodByID(int id) const;

    const ObList<CState>& GetStateList() const { return states_; }
    ObList<CState>::Position GetFirstStatePosition() const { return states_.GetHeadPosition(); }
    CState* GetNextState(ObList<CState>::Position& pos) const { return states_.GetNext(pos); }
    // The state at a 0-based index, or none when the index is out of range.
    CState* GetState(int index) const;

    // The object's ordinal in the image (see CStateDoc::GetObjectIndex); -1 without a document.
    int GetImageIndex() const;

    // The sub-code as a line of the design listing.
    Text GetTimerText() const;

    // Same Type, same SubID and names equal without blanks and case: how a design's world object is
    // matched to the target's world object it was copied from.
    bool IsEqual(const CVariable* other) const;

    // Marks the document modified, when there is one.
    void SetModified();

    void SetName(const Text& name);
    void SetComment(const Text& comment);
    void SetSubID(int subId);
    void SetValue(int value);
    void SetDoc(CStateDoc* doc) { doc_ = doc; }

    // Appends a state and returns its index.
    int AddState(CState* state);
    // Appends a state "New State" with the macros "OnEnter" and "OnExit".
    CState* NewState();
    bool MoveState(CState* state, bool up, bool apply);
    // Refuses a state that anything refers to (after telling the user) or that this machine lacks.
    bool DeleteState(CState* state);

    // Appends every object below this one that refers to the target.
    void GetReferenceList(const CObject* target, ReferenceList& refs) const;

    // Appends a copy of the method that this object owns.
    void AddMethod(const CMethod* method);
    // Deletes the first own method equal to the given one.
    bool RemoveMethod(const CMethod* method);
    // Appends copies without owner of every method of the list, after deleting all own ones unless kept.
    void SetMethods(const ObList<CMethod>& methods, bool keep);
    // Fills `added` with the other object's methods that this one lacks (the other's objects
    // themselves) and `removed` with own methods the other lacks; true when either is not empty.
    bool CompareMethods(const CVariable* other, ObList<CMethod>& added, ObList<CMethod>& removed) const;

    // Writes or reads the object's record in a design file; a loaded object owns the methods it lists.
    void Serialize(CArchiveEx& ar) override;
    // Lets go of the objects it owns and of its owner, deleting none: a failed load deletes each
    // object it created by itself.
    void ReleaseOwned();

private:
    bool IsReferenced(const CState* state) const;

    Text name_;
    Text comment_;
    int type_ = kVariable;
    int subId_ = kNoTimer;
    int value_ = 0;
    ObList<CState> states_;
    CStateDoc* doc_ = nullptr;
    ObList<CMethod> methods_;
};
