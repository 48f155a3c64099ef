// The description of the target that a design is bound to.
#pragma once

#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/Text.h"

class CMethod;
class COperator;
class CVariable;

// Everything a design may use of its target: name, memory model and sizes, the minimum firmware
// revision, the methods of plain variables, the comparison operators and the world objects. The three
// lists own their objects, in the order they were read or appended.
class CTargetSpec : public CObject {
    KV_DECLARE_SERIAL(CTargetSpec)

public:
    CTargetSpec() = default;
    ~CTargetSpec() override;

    // Deletes every object of the three lists and marks the description not loaded. Name and numbers
    // stay: whoever fills the description next overwrites them.
    void Clear();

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

private:
    bool loaded_ = false;
    Text targetName_;
    ObList<CMethod> variableMethods_;
    ObList<CVariable> worldObjects_;
    ObList<COperator> operators_;
    int memoryModel_ = 0;
    int progSize_ = 0;
    int heapSize_ = 0;
    int revRequired_ = 0;

    // Tests give a description its numbers without writing a library file.
    friend struct TargetSpecTestAccess;
};
