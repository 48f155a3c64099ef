// Moving a design to another target: nothing that the design still refers to may disappear.
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "target/Method.h"
#include "target/Operator.h"

namespace {

bool HasEqualMethod(const CVariable* object, const CMethod* method) {
    for (const CMethod* own : object->GetMethodList()) {
        if (own->IsEqual(method))
            return true;
    }
    return false;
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
    // taken from or given to the design's objects but not to the description's world objects.
    void ChangeWorldObjectMethods() {
        for (CVariable* own : current_.GetWorldObjectList()) {
            const CVariable* counterpart = new_.FindWorldObject(own);
            CVariable* object = doc_.FindMatchingObject(own);
            ObList<CMethod> added, removed;
            if (!counterpart || !object || !own->CompareMethods(counterpart, added, removed))
                continue;
            for (CMethod* method : removed) RemoveWorldObjectMethod(own, object, method);
            if (!apply_)
                continue;
            for (const CMethod* method : added) {
                own->AddMethod(method);
                if (!HasEqualMethod(object, method))
                    object->AddMethod(method);
            }
        }
    }

    // The design object's method is found by ID; when the object no longer has one (a dropped variable
    // method, already taken from it), there is nothing to check or remove on the object's side.
    void RemoveWorldObjectMethod(CVariable* own, CVariable* object, const CMethod* method) {
        CMethod* objectMethod = object->FindMethodByID(method->GetID());
        if (objectMethod && IsReferenced(objectMethod, IDS_MISSING_TARGET_METHOD, objectMethod->GetFormat()))
            return;
        if (!apply_)
            return;
        if (objectMethod)
            object->RemoveMethod(objectMethod);
        own->RemoveMethod(method);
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
