// The description of the target that a design is bound to.
#pragma once

#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "stateprog/StateProgImage.h"
#include "target/Profile.h"

class CMethod;
class COperator;
class CVariable;

// Everything a design may use of its target: name, memory model and sizes, the minimum firmware
// revision, the methods of plain variables, the comparison operators and the world objects. The three
// lists own their objects, in the order they were read or appended. The profile part serves the read
// of a target library file.
class CTargetSpec : public CProfile {
    KV_DECLARE_SERIAL(CTargetSpec)

public:
    CTargetSpec() = default;
    ~CTargetSpec() override;

    // Deletes every object of the three lists and marks the description not loaded. Name and numbers
    // stay: whoever fills the description next overwrites them.
    void Clear();

    // The most entries of one kind that a target library file may declare: one per code or object that
    // a state program image can carry, far more than any real target offers. A larger count is a failed
    // read, so that a damaged or hostile file cannot make the read run long or fill memory.
    static constexpr int kMaxMethodCount = kv::stateprog::kMaxMethodCode + 1;  // in one method list
    static constexpr int kMaxOperatorCount = kv::stateprog::kMaxOperatorCode + 1;
    static constexpr int kMaxWorldObjectCount = kv::stateprog::kMaxObjects;  // inputs, and outputs, each

    // Fills the description from a target library file; only reads it. True when every value was read
    // without failure, and only then is the description loaded. A missing "TargetName" (also a missing
    // or unreadable file) ends the read at once with an empty name, empty lists and the numbers as they
    // were. Any other failed read (a number that does not scan, a count above its limit) makes the
    // result false, keeps the value's preset and lets the read go on, so that the description holds
    // everything that could be read.
    bool Load(const Text& path);

    // Whether a complete description is present; the document decides from this alone whether the
    // design has a target.
    bool IsLoaded() const { return loaded_; }
    Text GetTargetName() const { return targetName_; }

    // The lists themselves, not copies: callers iterate them and copy from them.
    ObList<CMethod>& GetVariableMethodList() { return variableMethods_; }
    const ObList<CMethod>& GetVariableMethodList() const { return variableMethods_; }
    ObList<CVariable>& GetWorldObjectList() { return worldObjects_; }
    const ObList<CVariable>& GetWorldObjectList() const { return worldObjects_; }
    ObList<COperator>& GetOperatorList() { return operators_; }
    const ObList<COperator>& GetOperatorList() const { return operators_; }

    int GetMemoryModel() const { return memoryModel_; }
    int GetProgSize() const { return progSize_; }
    int GetHeapSize() const { return heapSize_; }
    int GetRevRequired() const { return revRequired_; }

    // Writes or reads the description's record, embedded in the design file's. Loading empties the
    // description first and marks it loaded; RevRequired is not in the file and stays.
    void Serialize(CArchiveEx& ar) override;
    // Exchanges everything a design file holds (lists, name, numbers, loaded flag) with the other
    // description; RevRequired stays with each. A load keeps the previous description aside this way.
    void SwapRecord(CTargetSpec& other) noexcept;

    // Comparison with another description, list by list. `added` receives the other's entries that
    // this one lacks (they point into the other), `removed` this one's entries that the other lacks
    // (valid until removed); both are emptied first and own nothing. True when either is not empty.
    // Methods and operators first drop every entry equal to an earlier one of this description.
    bool DiffMethods(const CTargetSpec& other, ObList<CMethod>& added, ObList<CMethod>& removed);
    bool DiffOperators(const CTargetSpec& other, ObList<COperator>& added, ObList<COperator>& removed);
    bool DiffWorldObjects(const CTargetSpec& other, ObList<CVariable>& added, ObList<CVariable>& removed);

    // Each deletes the first own entry equal to the argument, which may be the argument itself; false
    // when there is none.
    bool RemoveMethod(const CMethod* method);
    bool RemoveOperator(const COperator* op);
    bool RemoveWorldObject(const CVariable* worldObject);

    // Each appends a copy of the argument.
    void AddMethod(const CMethod* method);
    void AddOperator(const COperator* op);
    void AddWorldObject(const CVariable* worldObject);

    // The first own world object equal to the argument, or none.
    CVariable* FindWorldObject(const CVariable* worldObject) const;

    // Takes the source's name and numbers and brings the three lists in line with the source's: kept
    // entries stay in their order, missing ones follow in the source's order. The loaded flag stays.
    void Apply(const CTargetSpec& source);

private:
    bool ReadTargetNumbers();
    bool ReadCount(unsigned sectionId, unsigned keyId, int sectionIndex, int limit, int& count);
    template <class Entry>
    bool ReadEntry(unsigned sectionId, int sectionIndex, unsigned idKey, unsigned formatKey, int index,
                   Entry& entry);
    bool ReadVariableMethods();
    bool ReadWorldObjects(unsigned stemId, int type);
    bool ReadWorldObject(unsigned stemId, int type, int index);
    bool ReadOperators();

    bool loaded_ = false;
    Text targetName_;
    ObList<CMethod> variableMethods_;
    ObList<CVariable> worldObjects_;
    ObList<COperator> operators_;
    int memoryModel_ = 0;
    int progSize_ = 0;
    int heapSize_ = 0;
    int revRequired_ = 0;
};
