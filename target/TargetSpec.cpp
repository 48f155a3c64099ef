#include "target/TargetSpec.h"

#include <memory>

#include "model/Variable.h"
#include "res/Strings.h"
#include "target/Method.h"
#include "target/Operator.h"

KV_IMPLEMENT_SERIAL(CTargetSpec, 1)

namespace {

// The name's preset: no real target is called this, so a name still equal to it was not in the file.
constexpr char16_t kMissingName[] = u"~~Magic~~51~~";

constexpr int kNoIndex = -1;

}  // namespace

CTargetSpec::~CTargetSpec() {
    Clear();
}

void CTargetSpec::Clear() {
    variableMethods_.DeleteAllFromHead();
    worldObjects_.DeleteAllFromHead();
    operators_.DeleteAllFromHead();
    loaded_ = false;
}

// Every read below goes on after a failed one: the result collects the failures, and each read comes
// first in its expression so that none is skipped.
bool CTargetSpec::Load(const Text& path) {
    Clear();
    SetPath(path);
    SetStoring(false);
    const FileSnapshot snapshot(*this);

    targetName_ = kMissingName;
    bool result = ProfileString(IDS_LIB_TARGET, IDS_LIB_TARGET_NAME, targetName_);
    if (targetName_ == kMissingName) {
        targetName_.clear();
        return false;
    }
    result = ReadTargetNumbers() && result;
    result = ReadVariableMethods() && result;
    result = ReadWorldObjects(IDS_LIB_WORLD_IN, CVariable::kWorldInput) && result;
    result = ReadWorldObjects(IDS_LIB_WORLD_OUT, CVariable::kWorldOutput) && result;
    result = ReadOperators() && result;
    loaded_ = result;
    return result;
}

// The minimum revision has no preset: a file without it leaves the one the description had.
bool CTargetSpec::ReadTargetNumbers() {
    memoryModel_ = 0;
    bool result = ProfileInt(IDS_LIB_TARGET, IDS_LIB_MEMORY_MODEL, memoryModel_);
    progSize_ = 0;
    result = ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, progSize_) && result;
    heapSize_ = 0;
    result = ProfileInt(IDS_LIB_TARGET, IDS_LIB_HEAP_SIZE, heapSize_) && result;
    return ProfileInt(IDS_LIB_TARGET, IDS_LIB_REV_REQUIRED, revRequired_) && result;
}

// A count above the limit reads as failed and leaves no entries; one of 0 or below leaves none either.
bool CTargetSpec::ReadCount(unsigned sectionId, unsigned keyId, int sectionIndex, int limit, int& count) {
    count = 0;
    const bool result = ProfileInt(sectionId, keyId, count, sectionIndex, kNoIndex);
    if (count > limit) {
        count = 0;
        return false;
    }
    return result;
}

// Methods and operators are read alike: entry `index` of a list gives an ID and a display format.
template <class Entry>
bool CTargetSpec::ReadEntry(unsigned sectionId, int sectionIndex, unsigned idKey, unsigned formatKey,
                            int index, Entry& entry) {
    int id = 0;
    bool result = ProfileInt(sectionId, idKey, id, sectionIndex, index);
    Text format;
    result = ProfileString(sectionId, formatKey, format, sectionIndex, index) && result;
    entry.SetID(id);
    entry.SetFormat(format);
    return result;
}

bool CTargetSpec::ReadVariableMethods() {
    int count = 0;
    bool result = ReadCount(IDS_LIB_VARIABLE, IDS_LIB_METHOD_COUNT, kNoIndex, kMaxMethodCount, count);
    for (int i = 0; i < count; ++i) {
        auto* method = new CMethod;
        result =
            ReadEntry(IDS_LIB_VARIABLE, kNoIndex, IDS_LIB_METHOD_ID, IDS_LIB_METHOD_FORMAT, i, *method) &&
            result;
        variableMethods_.AddTail(method);
    }
    return result;
}

bool CTargetSpec::ReadWorldObjects(unsigned stemId, int type) {
    int count = 0;
    bool result = ReadCount(stemId, IDS_LIB_COUNT, kNoIndex, kMaxWorldObjectCount, count);
    for (int j = 0; j < count; ++j) result = ReadWorldObject(stemId, type, j) && result;
    return result;
}

// A world output supports every variable method before its own; a world input only its own.
bool CTargetSpec::ReadWorldObject(unsigned stemId, int type, int index) {
    Text name;
    bool result = ProfileString(stemId, IDS_LIB_NAME, name, index, kNoIndex);
    auto object = std::make_unique<CVariable>(nullptr, type, name);
    Text comment;
    result = ProfileString(stemId, IDS_LIB_COMMENT, comment, index, kNoIndex) && result;
    object->SetComment(comment);
    int stub = 0;
    result = ProfileInt(stemId, IDS_LIB_STUB_ID, stub, index, kNoIndex) && result;
    object->SetSubID(stub);
    if (type == CVariable::kWorldOutput)
        object->SetMethods(variableMethods_, false);

    int count = 0;
    result = ReadCount(stemId, IDS_LIB_METHOD_COUNT, index, kMaxMethodCount, count) && result;
    for (int m = 0; m < count; ++m) {
        CMethod method;
        result = ReadEntry(stemId, index, IDS_LIB_METHOD_ID, IDS_LIB_METHOD_FORMAT, m, method) && result;
        object->AddMethod(&method);
    }
    worldObjects_.AddTail(object.get());
    object.release();
    return result;
}

bool CTargetSpec::ReadOperators() {
    int count = 0;
    bool result = ReadCount(IDS_LIB_VARIABLE, IDS_LIB_OPERATOR_COUNT, kNoIndex, kMaxOperatorCount, count);
    for (int i = 0; i < count; ++i) {
        auto* op = new COperator;
        result =
            ReadEntry(IDS_LIB_VARIABLE, kNoIndex, IDS_LIB_OPERATOR_ID, IDS_LIB_OPERATOR_FORMAT, i, *op) &&
            result;
        operators_.AddTail(op);
    }
    return result;
}
