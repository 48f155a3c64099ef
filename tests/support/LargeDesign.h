// A design that fills the state program image as far as its format allows: 255 variables, 256 state
// machines and as many states, operations and comparisons as fit below 65536 bytes. The machines keep
// moving: their conditions compare variables that their macros and the timers keep changing.
//
//   target    methods 2 "= Arg0 + Arg1", 3 "= Arg0 - Arg1", 9 ".Increment()"; operators 0 " == ",
//             1 " != ", 2 " < "; program 65535 bytes, heap 1024 bytes
//   objects   V0 .. V254 (timer codes 0 to 4 and none in turn, every fourth one starting at a value),
//             then M0 .. M255
//   states    six per machine (the last machine takes what is left): OnEnter five sums and differences,
//             OnExit one increment; branch Next to the following state if two comparisons hold, branch
//             Home to the first state if one comparison holds
#pragma once

#include <cstdint>
#include <vector>

#include "support/DesignBuilder.h"
#include "support/TargetNumbers.h"

namespace kv::test {

struct LargeDesign {
    static constexpr int kVariables = 255;
    static constexpr int kMachines = 256;
    static constexpr int kStates = 6;
    static constexpr int kLastMachineStates = 90;
    static constexpr int kEntryOperations = 5;
    static constexpr int kProgSize = 65535;
    static constexpr int kHeapSize = 1024;

    LargeDesign() {
        LoadTargetNumbers(doc.GetTargetSpec(), {0, kProgSize, kHeapSize});
        AddTargetMethod(doc, kAdd, u"= Arg0 + Arg1");
        AddTargetMethod(doc, kSubtract, u"= Arg0 - Arg1");
        AddTargetMethod(doc, kIncrement, u".Increment()");
        AddTargetOperator(doc, kEqual, u" == ");
        AddTargetOperator(doc, kNotEqual, u" != ");
        AddTargetOperator(doc, kLess, u" < ");

        for (int i = 0; i < kVariables; ++i) {
            const int timer = i % 6 < 5 ? i % 6 : CVariable::kNoTimer;
            variables.push_back(AddVariable(doc, u"V" + FormatInt(i), timer, i % 4 == 0 ? 1 + i % 97 : 0));
        }
        for (int m = 0; m < kMachines; ++m) {
            AddLargeMachine(m, m + 1 < kMachines ? kStates : kLastMachineStates);
        }
    }

    CStateDoc doc;
    std::vector<CVariable*> variables;

private:
    enum { kAdd = 2, kSubtract = 3, kIncrement = 9 };
    enum { kEqual = 0, kNotEqual = 1, kLess = 2 };

    // A fixed pseudo-random pick, so that every build of the design is the same.
    CVariable* AnyVariable() {
        seed_ = seed_ * 1103515245u + 12345u;
        return variables[(seed_ >> 16) % variables.size()];
    }

    void AddLargeMachine(int index, int stateCount) {
        CVariable* machine = AddMachine(doc, u"M" + FormatInt(index), u"S0");
        for (int s = 1; s < stateCount; ++s) {
            AddState(machine, u"S" + FormatInt(s));
        }
        for (int s = 0; s < stateCount; ++s) {
            CState* state = machine->GetState(s);
            for (int k = 0; k < kEntryOperations; ++k) {
                AddOperation(state->GetOnEnter(), u"Op" + FormatInt(k), AnyVariable(),
                             k % 2 ? kSubtract : kAdd, {AnyVariable(), AnyVariable()});
            }
            AddOperation(state->GetOnExit(), u"Count", AnyVariable(), kIncrement);
            CProductTerm* next = AddTerm(AddBranch(state, u"Next", machine->GetState((s + 1) % stateCount)));
            AddComparison(next, AnyVariable(), kLess, AnyVariable());
            AddComparison(next, AnyVariable(), kNotEqual, AnyVariable());
            AddComparison(AddTerm(AddBranch(state, u"Home", machine->GetState(0))), AnyVariable(), kEqual,
                          AnyVariable());
        }
    }

    std::uint32_t seed_ = 1;
};

}  // namespace kv::test
