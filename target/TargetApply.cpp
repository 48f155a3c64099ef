// Comparing two target descriptions and bringing one in line with the other.
#include "model/Variable.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/TargetSpec.h"

namespace {

// Entries are compared by value, always as the own entry's IsEqual with the other entry as argument.
template <class T>
typename ObList<T>::Position FindEqual(const ObList<T>& list, const T* entry) {
    for (auto pos = list.GetHeadPosition(); pos; pos = ObList<T>::Next(pos)) {
        if (ObList<T>::GetAt(pos)->IsEqual(entry))
            return pos;
    }
    return nullptr;
}

// Keeps the first of every group of equal entries where it is: an entry equals itself, so one that
// finds an equal before itself is a duplicate.
template <class T>
void DeleteDuplicates(ObList<T>& list) {
    auto pos = list.GetHeadPosition();
    while (pos) {
        auto next = ObList<T>::Next(pos);
        T* entry = ObList<T>::GetAt(pos);
        if (FindEqual(list, entry) != pos) {
            list.RemoveAt(pos);
            delete entry;
        }
        pos = next;
    }
}

// Appends to `missing` every entry of `from` that `in` has no equal of.
template <class T>
void CollectMissing(const ObList<T>& from, const ObList<T>& in, ObList<T>& missing) {
    for (T* entry : from) {
        if (!FindEqual(in, entry))
            missing.AddTail(entry);
    }
}

template <class T>
bool Diff(const ObList<T>& own, const ObList<T>& other, ObList<T>& added, ObList<T>& removed) {
    added.RemoveAll();
    removed.RemoveAll();
    CollectMissing(other, own, added);
    CollectMissing(own, other, removed);
    return !added.IsEmpty() || !removed.IsEmpty();
}

template <class T>
bool DeleteFirstEqual(ObList<T>& list, const T* entry) {
    auto pos = FindEqual(list, entry);
    if (!pos)
        return false;
    T* own = ObList<T>::GetAt(pos);
    list.RemoveAt(pos);
    delete own;
    return true;
}

// Removal goes first, so that the entries of `removed` are still alive when their turn comes: each
// time, the first own entry equal to one of them is that entry itself.
template <class T>
void ApplyDiff(CTargetSpec& spec, const ObList<T>& added, const ObList<T>& removed,
               bool (CTargetSpec::*remove)(const T*), void (CTargetSpec::*add)(const T*)) {
    for (const T* entry : removed) (spec.*remove)(entry);
    for (const T* entry : added) (spec.*add)(entry);
}

}  // namespace

bool CTargetSpec::DiffMethods(const CTargetSpec& other, ObList<CMethod>& added, ObList<CMethod>& removed) {
    DeleteDuplicates(variableMethods_);
    return Diff(variableMethods_, other.variableMethods_, added, removed);
}

bool CTargetSpec::DiffOperators(const CTargetSpec& other, ObList<COperator>& added,
                                ObList<COperator>& removed) {
    DeleteDuplicates(operators_);
    return Diff(operators_, other.operators_, added, removed);
}

bool CTargetSpec::DiffWorldObjects(const CTargetSpec& other, ObList<CVariable>& added,
                                   ObList<CVariable>& removed) {
    return Diff(worldObjects_, other.worldObjects_, added, removed);
}

bool CTargetSpec::RemoveMethod(const CMethod* method) {
    return DeleteFirstEqual(variableMethods_, method);
}

bool CTargetSpec::RemoveOperator(const COperator* op) {
    return DeleteFirstEqual(operators_, op);
}

bool CTargetSpec::RemoveWorldObject(const CVariable* worldObject) {
    return DeleteFirstEqual(worldObjects_, worldObject);
}

void CTargetSpec::AddMethod(const CMethod* method) {
    auto* copy = new CMethod;
    copy->CopyFrom(method);
    variableMethods_.AddTail(copy);
}

void CTargetSpec::AddOperator(const COperator* op) {
    auto* copy = new COperator;
    copy->CopyFrom(op);
    operators_.AddTail(copy);
}

void CTargetSpec::AddWorldObject(const CVariable* worldObject) {
    auto* copy = new CVariable;
    *copy = *worldObject;
    worldObjects_.AddTail(copy);
}

CVariable* CTargetSpec::FindWorldObject(const CVariable* worldObject) const {
    auto pos = FindEqual(worldObjects_, worldObject);
    return pos ? ObList<CVariable>::GetAt(pos) : nullptr;
}

void CTargetSpec::Apply(const CTargetSpec& source) {
    targetName_ = source.targetName_;
    memoryModel_ = source.memoryModel_;
    progSize_ = source.progSize_;
    heapSize_ = source.heapSize_;
    revRequired_ = source.revRequired_;

    ObList<CMethod> addedMethods, removedMethods;
    if (DiffMethods(source, addedMethods, removedMethods))
        ApplyDiff(*this, addedMethods, removedMethods, &CTargetSpec::RemoveMethod, &CTargetSpec::AddMethod);
    ObList<COperator> addedOperators, removedOperators;
    if (DiffOperators(source, addedOperators, removedOperators))
        ApplyDiff(*this, addedOperators, removedOperators, &CTargetSpec::RemoveOperator,
                  &CTargetSpec::AddOperator);
    ObList<CVariable> addedObjects, removedObjects;
    if (DiffWorldObjects(source, addedObjects, removedObjects))
        ApplyDiff(*this, addedObjects, removedObjects, &CTargetSpec::RemoveWorldObject,
                  &CTargetSpec::AddWorldObject);
}
