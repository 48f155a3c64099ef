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

#include "support/DesignBuilder.h"

namespace kv::test {

struct DesignFixture {
    DesignFixture() {
        equal = AddTargetOperator(doc, 1, u" == ");
        less = AddTargetOperator(doc, 2, u" < ");
        assign = AddTargetMethod(doc, 1, u"= Arg0");
        add = AddTargetMethod(doc, 2, u"= Arg0 + Arg1");
        toggle = AddTargetMethod(doc, 3, u"Toggle()");

        v = AddVariable(doc, u"V");
        w = AddVariable(doc, u"W");
        machine = AddMachine(doc, u"M", u"S");
        s = machine->GetState(0);
        t = AddState(machine, u"T");

        b = AddBranch(s, u"B", t);
        term = AddTerm(b);
        comparison = AddComparison(term, v, equal->GetID(), w);
        op = AddOperation(s->GetOnEnter(), u"Op", v, assign->GetID(), {w});

        doc.SetModified(false);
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
