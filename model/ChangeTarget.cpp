// Moving a design to another target: nothing that the design still refers to may disappear.
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "target/Method.h"
#include "target/Operator.h"

namespace {

// The method of the list equal to the given one, ID and format alike.
const CMethod* FindEqualMethod(const ObList<CMethod>& methods, const CMethod* method) {
    for (const CMethod* own : methods) {
        if (own->IsEqual(method))
            return own;
    }
    return nullptr;
}

// One pass over the design and its target description, either checking only or checking and
// changing. Items that something refers to are reported and left in place.
class CTargetChange {
public:
    CTargetChange(CStateDoc& doc, CTargetSpec& newTarget, Text& errors, bool apply)
        : doc_(doc), current_(doc.GetTargetSpec()), new_(newTarget), errors_(errors), apply_(apply) {}

    // True when nothing that the new target lacks is referenced.
    bool Run() {
        ChangeVariableMethods();
        ChangeOperators();
        ChangeWorldObjects();
        ChangeWorldObjectMethods();
        return clean_;
    }

private:
    // Reports the item when anything refers to it. The list is emptied before every search so that a
    // paragraph names only the references to its own item.
    bool IsReferenced(const CObject* item, unsigned messageId, const Text& name) {
        refs_.RemoveAll();
        if (doc_.FindReferences(item, &refs_) == 0)
            return false;
        CStateDoc::AppendTargetError(errors_, messageId, name, refs_, true);
        clean_ = false;
        return true;
    }

    void ChangeVariableMethods() {
        ObList<CMethod> added, removed;
        if (!current_.DiffMethods(new_, added, removed))
            return;
        for (CMethod* method : removed) {
            if (IsReferenced(method, IDS_MISSING_TARGET_METHOD, method->GetFormat()) || !apply_)
                continue;
            // The description deletes the method itself, and the objects still need its value.
            CMethod value;
            value.CopyFrom(method);
            current_.RemoveMethod(&value);
            for (CVariable* object : doc_.GetObjectList()) object->RemoveMethod(&value);
        }
        if (!apply_)
            return;
        for (const CMethod* method : added) {
            current_.AddMethod(method);
            for (CVariable* object : doc_.GetObjectList()) object->AddMethod(method);
        }
    }

    void ChangeOperators() {
        ObList<COperator> added, removed;
        if (!current_.DiffOperators(new_, added, removed))
            return;
        for (const COperator* op : removed) {
            if (!IsReferenced(op, IDS_MISSING_TARGET_OPERATOR, op->GetFormat()) && apply_)
                current_.RemoveOperator(op);
        }
        if (!apply_)
            return;
        for (const COperator* op : added) current_.AddOperator(op);
    }

    // A world object of the description that no design object matches (a design file whose world
    // objects differ from its target's) is referred to by nothing: only the description loses it.
    void ChangeWorldObjects() {
        ObList<CVariable> added, removed;
        if (!current_.DiffWorldObjects(new_, added, removed))
            return;
        for (const CVariable* worldObject : removed) {
            CVariable* object = doc_.FindMatchingObject(worldObject);
            if (object && IsReferenced(object, IDS_MISSING_TARGET_VARIABLE, worldObject->GetName()))
                continue;
            if (!apply_)
                continue;
            current_.RemoveWorldObject(worldObject);
            if (object)
                doc_.DeleteObject(object);
        }
        if (!apply_)
            return;
        // The description's entry is copied before the design's copy attaches the new target's object to
        // the document, so the entry keeps the document the new target gave it: none, for one read from
        // a library file. Design files written after a change of target hold it that way.
        for (CVariable* worldObject : added) {
            current_.AddWorldObject(worldObject);
            doc_.AddCopy(worldObject);
        }
    }

    // World outputs carry the variable methods as well, which the variable-method pass has already
    // taken from or given to the design's objects but not to the description's world objects. Each
    // design object is brought in line with the new target's object itself, method by method (ID and
    // format alike), so that a world output ends with the same list as the description's: its own
    // methods may share IDs with the variable methods it carries, and a design file's world objects may
    // hold other methods than its target's.
    void ChangeWorldObjectMethods() {
        for (CVariable* own : current_.GetWorldObjectList()) {
            const CVariable* counterpart = new_.FindWorldObject(own);
            CVariable* object = doc_.FindMatchingObject(own);
            if (!counterpart || !object)
                continue;
            ObList<CMethod> kept;
            ChangeDesignObjectMethods(object, counterpart, kept);
            if (apply_)
                ChangeOwnMethods(own, counterpart, kept);
        }
    }

    // Fills `kept` with the methods that the new target lacks but the design still refers to. Copies
    // of the new target's variable methods stay: every design object has them, world inputs too.
    void ChangeDesignObjectMethods(CVariable* object, const CVariable* counterpart, ObList<CMethod>& kept) {
        ObList<CMethod> added, removed;
        object->CompareMethods(counterpart, added, removed);
        for (CMethod* method : removed) {
            if (FindEqualMethod(new_.GetVariableMethodList(), method))
                continue;
            if (IsReferenced(method, IDS_MISSING_TARGET_METHOD, method->GetFormat())) {
                kept.AddTail(method);
            } else if (apply_) {
                object->RemoveMethod(method);
            }
        }
        if (apply_) {
            for (const CMethod* method : added) object->AddMethod(method);
        }
    }

    // A method that the design keeps stays in the description as well.
    void ChangeOwnMethods(CVariable* own, const CVariable* counterpart, const ObList<CMethod>& kept) {
        ObList<CMethod> added, removed;
        own->CompareMethods(counterpart, added, removed);
        for (const CMethod* method : removed) {
            if (!FindEqualMethod(kept, method))
                own->RemoveMethod(method);
        }
        for (const CMethod* method : added) own->AddMethod(method);
    }

    CStateDoc& doc_;
    CTargetSpec& current_;
    CTargetSpec& new_;
    Text& errors_;
    const bool apply_;
    bool clean_ = true;
    ReferenceList refs_;
};

}  // namespace

CVariable* CStateDoc::FindMatchingObject(const CVariable* worldObject) const {
    for (CVariable* object : objects_) {
        if (object->IsEqual(worldObject))
            return object;
    }
    return nullptr;
}

void CStateDoc::AppendTargetError(Text& errors, unsigned messageId, const Text& name, ReferenceList& refs,
                                  bool clear) {
    errors += LoadText(messageId) + u"\n     \"" + name + u"\" " + LoadText(IDS_REFERENCED_AT) + u" \"" +
              BuildPathList(refs) + u"\".\n";
    if (clear)
        refs.RemoveAll();
}

// Applying checks first and changes nothing when the check finds a reference: a partial change would
// leave the design with objects that its target no longer has.
bool CStateDoc::ApplyTarget(CTargetSpec& newTarget, Text& errors, bool apply) {
    if (!CTargetChange(*this, newTarget, errors, false).Run())
        return false;
    if (!apply)
        return true;
    const bool clean = CTargetChange(*this, newTarget, errors, true).Run();
    target_.Apply(newTarget);
    SetModified(true);
    return clean;
}

bool CStateDoc::ApplyTarget(const Text& libraryPath, Text& errors, bool apply) {
    CTargetSpec newTarget;
    if (!newTarget.Load(libraryPath)) {
        errors = LoadText(IDS_LIBRARY_LOAD_ERROR);
        return false;
    }
    return ApplyTarget(newTarget, errors, apply);
}
