// Short calls that build designs through the model's public interface, for tests and benchmarks that
// compile or run them.
#pragma once

#include <initializer_list>
#include <vector>

#include "model/Branch.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/TargetSpec.h"

namespace kv::test {

inline CMethod* NewMethod(int id, const Text& format) {
    auto* method = new CMethod;
    method->SetID(id);
    method->SetFormat(format);
    return method;
}

inline COperator* NewOperator(int id, const Text& format) {
    auto* op = new COperator;
    op->SetID(id);
    op->SetFormat(format);
    return op;
}

inline CMethod* AddTargetMethod(CTargetSpec& spec, int id, const Text& format) {
    CMethod* method = NewMethod(id, format);
    spec.GetVariableMethodList().AddTail(method);
    return method;
}

inline COperator* AddTargetOperator(CTargetSpec& spec, int id, const Text& format) {
    COperator* op = NewOperator(id, format);
    spec.GetOperatorList().AddTail(op);
    return op;
}

inline CMethod* AddTargetMethod(CStateDoc& doc, int id, const Text& format) {
    return AddTargetMethod(doc.GetTargetSpec(), id, format);
}

inline COperator* AddTargetOperator(CStateDoc& doc, int id, const Text& format) {
    return AddTargetOperator(doc.GetTargetSpec(), id, format);
}

// The ID and display format of a method or an operator, for tables of target lists.
struct TargetEntry {
    int id;
    const char16_t* format;
};

inline void AddTargetMethods(CTargetSpec& spec, const std::vector<TargetEntry>& entries) {
    for (const TargetEntry& entry : entries) AddTargetMethod(spec, entry.id, entry.format);
}

inline void AddTargetOperators(CTargetSpec& spec, const std::vector<TargetEntry>& entries) {
    for (const TargetEntry& entry : entries) AddTargetOperator(spec, entry.id, entry.format);
}

// A variable with copies of the target's variable methods.
inline CVariable* AddVariable(CStateDoc& doc, const Text& name, int timer = CVariable::kNoTimer,
                              int value = 0) {
    CVariable* variable = doc.NewVariable();
    variable->SetName(name);
    variable->SetSubID(timer);
    variable->SetValue(value);
    return variable;
}

// A world input or output; it supports the target's variable methods as well.
inline CVariable* AddWorldObject(CStateDoc& doc, int type, const Text& name, int stub) {
    auto* object = new CVariable(&doc, type, name);
    object->SetSubID(stub);
    object->SetMethods(doc.GetTargetSpec().GetVariableMethodList(), false);
    doc.AddObject(object);
    return object;
}

// A state machine whose first state is named `firstState`.
inline CVariable* AddMachine(CStateDoc& doc, const Text& name, const Text& firstState) {
    CVariable* machine = doc.NewStateMachine();
    machine->SetName(name);
    machine->GetState(0)->SetName(firstState);
    return machine;
}

inline CState* AddState(CVariable* machine, const Text& name) {
    CState* state = machine->NewState();
    state->SetName(name);
    return state;
}

// Arguments fill the slots from Arg0 on; a null argument leaves its slot empty.
inline COperation* AddOperation(CMacro* macro, const Text& name, CVariable* variable, int methodId,
                                std::initializer_list<CVariable*> args = {}) {
    auto* operation = new COperation(macro);
    macro->AddOperation(operation);
    operation->SetName(name);
    operation->SetVariable(variable);
    operation->SetMethodID(methodId);
    int slot = 0;
    for (CVariable* arg : args) {
        operation->SetArg(slot++, arg);
    }
    return operation;
}

inline CBranch* AddBranch(CState* state, const Text& name, CState* goTo) {
    CBranch* branch = state->NewBranch();
    branch->SetName(name);
    branch->SetGoto(goTo);
    return branch;
}

inline CProductTerm* AddTerm(CBranch* branch) {
    auto* term = new CProductTerm;
    branch->GetCondition()->AddTerm(term);
    return term;
}

inline CProduct* AddComparison(CProductTerm* term, CVariable* left, int operatorId, CVariable* right) {
    auto* comparison = new CProduct;
    term->AddProduct(comparison);
    comparison->SetLOperand(left);
    comparison->SetOperatorID(operatorId);
    comparison->SetROperand(right);
    return comparison;
}

// The first design object of that name; none when the design has no such object.
inline CVariable* FindObject(const CStateDoc& doc, const Text& name) {
    for (CVariable* object : doc.GetObjectList()) {
        if (object->GetName() == name)
            return object;
    }
    return nullptr;
}

}  // namespace kv::test
