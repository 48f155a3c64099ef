// A small design built through the model's public calls, for tests and benchmarks that need one.
//
//   target     operators      1 " == ", 2 " < "
//              var. methods   1 "= Arg0", 2 "= Arg0 + Arg1", 3 "Toggle()"
//   objects    V, W (variables with copies of the three methods), M (state machine), in this order
//   M          states S, T
//   S          branch B, Goto T, condition: one term with the comparison V == W
//              OnEnter: operation Op, "V = W" (method 1 on V, W in slot 0)
//
// The design is not modified when the constructor returns. No title view is attached; tests that
// count title refreshes attach their own.
#pragma once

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

namespace kv::test {

struct DesignFixture {
    DesignFixture() {
        equal = AddOperator(1, u" == ");
        less = AddOperator(2, u" < ");
        assign = AddVariableMethod(1, u"= Arg0");
        add = AddVariableMethod(2, u"= Arg0 + Arg1");
        toggle = AddVariableMethod(3, u"Toggle()");

        v = doc.NewVariable();
        v->SetName(u"V");
        w = doc.NewVariable();
        w->SetName(u"W");
        machine = doc.NewStateMachine();
        machine->SetName(u"M");
        s = machine->GetState(0);
        s->SetName(u"S");
        t = machine->NewState();
        t->SetName(u"T");

        b = s->NewBranch();
        b->SetName(u"B");
        b->SetGoto(t);
        term = new CProductTerm;
        b->GetCondition()->AddTerm(term);
        comparison = new CProduct;
        term->AddProduct(comparison);
        comparison->SetLOperand(v);
        comparison->SetOperator(equal);
        comparison->SetROperand(w);

        op = new COperation(s->GetOnEnter());
        s->GetOnEnter()->AddOperation(op);
        op->SetName(u"Op");
        op->SetVariable(v);
        op->SetMethodID(assign->GetID());
        op->SetArg(0, w);

        doc.SetModified(false);
    }

    COperator* AddOperator(int id, const Text& format) {
        auto* op = new COperator;
        op->SetID(id);
        op->SetFormat(format);
        doc.GetTargetSpec().GetOperatorList().AddTail(op);
        return op;
    }

    CMethod* AddVariableMethod(int id, const Text& format) {
        auto* method = new CMethod;
        method->SetID(id);
        method->SetFormat(format);
        doc.GetTargetSpec().GetVariableMethodList().AddTail(method);
        return method;
    }

    CStateDoc doc;
    COperator* equal;
    COperator* less;
    CMethod* assign;  // the target's own methods; V and W hold copies
    CMethod* add;
    CMethod* toggle;
    CVariable* v;
    CVariable* w;
    CVariable* machine;
    CState* s;
    CState* t;
    CBranch* b;
    CProductTerm* term;
    CProduct* comparison;
    COperation* op;
};

}  // namespace kv::test
