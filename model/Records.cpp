// The records of the design file, every class in one place so that the layout can be read as a whole.
//
// A record's fields come in the file's order, which is not the order of the class's members. Records
// that own other objects read them straight into their lists; whether a loaded design holds together
// (owners, parents, references) is checked by the document once the whole file is read.
#include <utility>

#include "model/ArchiveEx.h"
#include "model/Branch.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/TargetSpec.h"

namespace {

// The description takes two numbers that stand for no object at the start of its record.
constexpr unsigned kTargetReservedNumbers = 2;

// Written as zeros and empty strings, read and ignored: room the format keeps for later fields.
void SerializeReserved(CArchiveEx& ar, int intCount, int stringCount) {
    for (int i = 0; i < intCount; ++i) {
        int unused = 0;
        ar.SerializeInt(unused);
    }
    for (int i = 0; i < stringCount; ++i) {
        Text unused;
        ar.SerializeString(unused);
    }
}

// What ends every class record: 3 and 3 ints, 1 string.
void SerializeTail(CArchiveEx& ar) {
    SerializeReserved(ar, 3 + 3, 1);
}

// What ends the document's and the description's records: 10 and 10 ints, 10 strings.
void SerializeLongTail(CArchiveEx& ar) {
    SerializeReserved(ar, 10 + 10, 10);
}

}  // namespace

bool CStateDoc::SerializeDocument(CArchiveEx& ar) {
    if (!ar.SerializeTag(IDS_FILE_TAG))
        return false;
    ar.MapObject(this);
    target_.Serialize(ar);
    ar.SerializeList(objects_);
    ar.SerializeString(comment_);
    SerializeLongTail(ar);
    return true;
}

void CTargetSpec::Serialize(CArchiveEx& ar) {
    if (ar.IsLoading())
        Clear();
    ar.ReserveNumbers(kTargetReservedNumbers);
    ar.SerializeList(operators_);
    ar.SerializeList(variableMethods_);
    ar.SerializeList(worldObjects_);
    ar.SerializeString(targetName_);
    ar.SerializeInt(memoryModel_);
    ar.SerializeInt(progSize_);
    ar.SerializeInt(heapSize_);
    SerializeLongTail(ar);
    if (ar.IsLoading())
        loaded_ = true;
}

void CTargetSpec::SwapRecord(CTargetSpec& other) noexcept {
    std::swap(loaded_, other.loaded_);
    targetName_.swap(other.targetName_);
    variableMethods_.Swap(other.variableMethods_);
    worldObjects_.Swap(other.worldObjects_);
    operators_.Swap(other.operators_);
    std::swap(memoryModel_, other.memoryModel_);
    std::swap(progSize_, other.progSize_);
    std::swap(heapSize_, other.heapSize_);
}

void CMethod::Serialize(CArchiveEx& ar) {
    ar.SerializeInt(id_);
    ar.SerializeString(format_);
    SerializeTail(ar);
}

void COperator::Serialize(CArchiveEx& ar) {
    ar.SerializeInt(id_);
    ar.SerializeString(format_);
    SerializeTail(ar);
}

void CVariable::Serialize(CArchiveEx& ar) {
    ar.MapObject(this);
    ar.SerializeList(methods_);
    ar.SerializeList(states_);
    ar.SerializeObject(doc_);
    ar.SerializeInt(type_);
    ar.SerializeInt(subId_);
    ar.SerializeString(name_);
    ar.SerializeString(comment_);
    ar.SerializeInt(value_);
    SerializeTail(ar);
    if (ar.IsLoading()) {
        for (CMethod* method : methods_) method->SetOwner(this);
    }
}

void CVariable::ReleaseOwned() {
    states_.RemoveAll();
    methods_.RemoveAll();
    doc_ = nullptr;
}

void CState::Serialize(CArchiveEx& ar) {
    ar.MapObject(this);
    ar.SerializeObject(machine_);
    ar.SerializeList(branches_);
    onEnter_.Serialize(ar);
    onExit_.Serialize(ar);
    ar.SerializeString(name_);
    ar.SerializeString(comment_);
    SerializeTail(ar);
}

void CState::ReleaseOwned() {
    machine_ = nullptr;
    branches_.RemoveAll();
    onEnter_.ReleaseOwned();
    onExit_.ReleaseOwned();
}

void CMacro::Serialize(CArchiveEx& ar) {
    ar.MapObject(this);
    ar.SerializeObject(state_);
    ar.SerializeList(operations_);
    ar.SerializeString(name_);
    ar.SerializeString(comment_);
    SerializeTail(ar);
}

void CMacro::ReleaseOwned() {
    state_ = nullptr;
    operations_.RemoveAll();
}

void COperation::Serialize(CArchiveEx& ar) {
    ar.SerializeObject(macro_);
    ar.SerializeObject(variable_);
    for (CVariable*& argument : args_) ar.SerializeObject(argument);
    ar.SerializeInt(methodId_);
    ar.SerializeString(name_);
    ar.SerializeString(comment_);
    SerializeTail(ar);
}

// The first product term's parent field meets the embedded condition before the condition has its
// number, so the file holds a second condition record there, listing the same terms. The terms belong
// to the embedded condition; the other record is left to whoever loads the file, which deletes it.
void CBranch::Serialize(CArchiveEx& ar) {
    ar.MapObject(this);
    ar.SerializeObject(state_);
    ar.SerializeObject(goto_);
    condition_.Serialize(ar);
    ar.SerializeString(name_);
    ar.SerializeString(comment_);
    SerializeTail(ar);
    if (ar.IsLoading()) {
        for (CProductTerm* term : condition_.terms_) term->SetParent(&condition_);
    }
}

void CCondition::Serialize(CArchiveEx& ar) {
    ar.SerializeList(terms_);
    ar.MapObject(this);
    ar.SerializeObject(parent_);
    SerializeTail(ar);
}

void CCondition::ReleaseOwned() {
    terms_.RemoveAll();
    parent_ = nullptr;
}

void CProductTerm::Serialize(CArchiveEx& ar) {
    ar.SerializeList(products_);
    ar.MapObject(this);
    ar.SerializeObject(parent_);
    SerializeTail(ar);
}

void CProductTerm::ReleaseOwned() {
    products_.RemoveAll();
    parent_ = nullptr;
}

void CProduct::Serialize(CArchiveEx& ar) {
    ar.SerializeObject(term_);
    ar.SerializeObject(left_);
    ar.SerializeObject(right_);
    ar.SerializeInt(operatorId_);
    SerializeTail(ar);
}
