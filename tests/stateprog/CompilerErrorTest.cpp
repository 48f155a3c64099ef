#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/BlinkDesign.h"
#include "support/CompiledImage.h"
#include "support/DesignBuilder.h"
#include "support/TargetNumbers.h"

namespace {

using kv::test::AddBranch;
using kv::test::AddComparison;
using kv::test::AddMachine;
using kv::test::AddOperation;
using kv::test::AddState;
using kv::test::AddTargetMethod;
using kv::test::AddTargetOperator;
using kv::test::AddTerm;
using kv::test::AddVariable;
using kv::test::BlinkDesign;
using kv::test::CompiledImage;
using kv::test::LoadTargetNumbers;

void ExpectCompiles(const CStateDoc& doc, const std::string& errors) {
    CompiledImage compiled(doc);
    EXPECT_EQ(compiled.Errors(), errors);
    EXPECT_EQ(compiled.ok, errors.empty());
    EXPECT_TRUE(compiled.GuardIntact());
}

// The blink example with one or more faults: every error the compiler reports, with its location, in
// the order of the walk.
struct ErrorCase {
    const char* name;
    std::function<void(BlinkDesign&)> change;
    std::string errors;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CompilerErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(CompilerErrorTest, ReportsEveryErrorWithItsLocationInWalkOrder) {
    BlinkDesign design;
    GetParam().change(design);
    ExpectCompiles(design.doc, GetParam().errors);
}

CVariable* AddEmptyMachine(CStateDoc& doc) {
    auto* machine = new CVariable(&doc, CVariable::kStateMachine, u"Empty");
    doc.AddObject(machine);
    return machine;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompilerErrorTest,
    testing::Values(ErrorCase{"NoStateMachine", [](BlinkDesign& d) { d.doc.DeleteObject(d.blink); },
                              ": The design contains no state machine\n"},
                    ErrorCase{"MachineWithoutStates", [](BlinkDesign& d) { AddEmptyMachine(d.doc); },
                              "Empty: The state machine has no states\n"},
                    ErrorCase{"StateWithoutBranches", [](BlinkDesign& d) { d.off->DeleteBranch(d.toOn); },
                              "Off: The state machine contains state(s) without branches\n"},
                    ErrorCase{"BranchWithoutGoto", [](BlinkDesign& d) { d.toOn->SetGoto(nullptr); },
                              "ToOn: Branch without Goto statement\n"},
                    ErrorCase{"OperationWithoutVariable",
                              [](BlinkDesign& d) { d.lampOff->SetVariable(nullptr); },
                              "LampOff: Missing L-Value when calling method\nLampOff: Missing Method\n"},
                    ErrorCase{"MethodTheVariableLacks", [](BlinkDesign& d) { d.lampOn->SetMethodID(5); },
                              "LampOn: Missing Method\n"},
                    ErrorCase{"ArgumentMissing", [](BlinkDesign& d) { d.reload->SetArg(0, nullptr); },
                              "Reload: Missing Argument in method call\n"},
                    ErrorCase{"ComparisonWithoutOperands",
                              [](BlinkDesign& d) {
                                  d.toOnComparison->SetLOperand(nullptr);
                                  d.toOnComparison->SetROperand(nullptr);
                              },
                              "ToOn: Missing L-Value in comparison\n"},
                    ErrorCase{"ComparisonWithoutR",
                              [](BlinkDesign& d) { d.toOffComparison->SetROperand(nullptr); },
                              "ToOff: Missing R-Value in comparison\n"},
                    ErrorCase{"HeapOneByteShort",
                              [](BlinkDesign& d) {
                                  LoadTargetNumbers(d.doc.GetTargetSpec(), {0, 256, 8});
                              },
                              "Overflow: 9 of 8 used: Heap overflow\n"},
                    ErrorCase{"ProgramOneByteShort",
                              [](BlinkDesign& d) {
                                  LoadTargetNumbers(d.doc.GetTargetSpec(), {0, 39, 16});
                              },
                              "Overflow: 40 of 39 used: Program pace overflow\n"},
                    ErrorCase{"HeapAndProgramExactlyFull",
                              [](BlinkDesign& d) {
                                  LoadTargetNumbers(d.doc.GetTargetSpec(), {0, 40, 9});
                              },
                              ""},
                    ErrorCase{"ManyErrors",
                              [](BlinkDesign& d) {
                                  d.lampOff->SetVariable(nullptr);
                                  d.toOn->SetGoto(nullptr);
                                  d.toOnComparison->SetROperand(nullptr);
                                  d.reload->SetArg(0, nullptr);
                                  d.on->DeleteBranch(d.toOff);
                                  AddEmptyMachine(d.doc);
                                  LoadTargetNumbers(d.doc.GetTargetSpec(), {0, 256, 8});
                              },
                              "LampOff: Missing L-Value when calling method\n"
                              "LampOff: Missing Method\n"
                              "ToOn: Branch without Goto statement\n"
                              "ToOn: Missing R-Value in comparison\n"
                              "Reload: Missing Argument in method call\n"
                              "On: The state machine contains state(s) without branches\n"
                              "Empty: The state machine has no states\n"
                              "Overflow: 10 of 8 used: Heap overflow\n"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(CompilerErrorTest, MissingArgumentsKeepTheirPlaceInTheImage) {
    BlinkDesign design;
    AddTargetMethod(design.doc, 2, u"= Arg0 + Arg1");
    design.delay->AddMethod(design.doc.GetTargetSpec().GetVariableMethodList().GetTail());
    design.reload->SetMethodID(2);
    design.reload->SetArg(0, nullptr);
    CompiledImage compiled(design.doc);
    EXPECT_EQ(compiled.Errors(),
              "Reload: Missing Argument in method call\nReload: Missing Argument in method call\n");
    // On's entry macro: length 7, Lamp = 1, then code argc 2 / method 2 on Delay with two absent arguments.
    const std::vector<std::uint8_t> entry(compiled.Buffer() + 20, compiled.Buffer() + 27);
    EXPECT_EQ(entry, (std::vector<std::uint8_t>{0x07, 0x01, 0x00, 0x82, 0x01, 0xFF, 0xFF}));
}

// A design that the format can only just hold, or just not: one variable X and a machine M whose first
// state S has the always-taken branch B back to itself.
struct Bare {
    static constexpr int kSetZero = 0;  // two bytes as an operation
    static constexpr int kCopy = 8;     // three bytes
    static constexpr int kThree = 31;
    static constexpr int kFour = 30;

    Bare() {
        LoadTargetNumbers(doc.GetTargetSpec(), {0, 70000, 2048});
        AddTargetMethod(doc, kSetZero, u"= 0");
        AddTargetMethod(doc, kCopy, u"= Arg0");
        AddTargetMethod(doc, kThree, u"Arg0 Arg1 Arg2");
        AddTargetMethod(doc, kFour, u"Arg0 Arg1 Arg2 Arg3");
        AddTargetMethod(doc, 63, u"= 63");
        AddTargetMethod(doc, 64, u"= 64");
        AddTargetMethod(doc, -1, u"= -1");
        AddTargetOperator(doc, 2, u" < ");
        x = AddVariable(doc, u"X");
        m = AddMachine(doc, u"M", u"S");
        s = m->GetState(0);
        b = AddBranch(s, u"B", s);
    }

    void AddOperations(CMacro* macro, int twoByte, int threeByte = 0) {
        for (int i = 0; i < twoByte; ++i) {
            AddOperation(macro, u"Op", x, kSetZero);
        }
        for (int i = 0; i < threeByte; ++i) {
            AddOperation(macro, u"Op", x, kCopy, {x});
        }
    }
    CState* AddStateWithBranch(CVariable* machine) {
        CState* state = AddState(machine, u"T");
        AddBranch(state, u"Back", machine->GetState(0));
        return state;
    }
    void AddMachines(int count) {
        for (int i = 0; i < count; ++i) {
            CVariable* machine = AddMachine(doc, u"N", u"T");
            AddBranch(machine->GetState(0), u"Back", machine->GetState(0));
        }
    }
    void AddComparisons(CProductTerm* term, int count, int op = 2) {
        for (int i = 0; i < count; ++i) {
            AddComparison(term, x, op, x);
        }
    }

    CStateDoc doc;
    CVariable* x;
    CVariable* m;
    CState* s;
    CBranch* b;
};

struct LimitCase {
    const char* name;
    std::function<void(Bare&)> build;
    std::string errors;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class CompilerLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(CompilerLimitTest, FieldsThatWouldOverflowAreFatalErrors) {
    Bare design;
    GetParam().build(design);
    ExpectCompiles(design.doc, GetParam().errors);
}

// Record sizes count from the link or length byte: a macro is 1 + its operations; a state 1 + both macros
// + its branches; an always-taken branch 3 bytes; a term 1 + 3 per comparison.
INSTANTIATE_TEST_SUITE_P(
    Table, CompilerLimitTest,
    testing::Values(
        LimitCase{"MacroOf255Bytes", [](Bare& d) { d.AddOperations(d.s->GetOnEnter(), 127); }, ""},
        LimitCase{"MacroOf256Bytes", [](Bare& d) { d.AddOperations(d.s->GetOnExit(), 126, 1); },
                  "S: Maximum compiled size of entry or exit macro exceeded. Try to reduce the number of "
                  "operations\n"},
        LimitCase{"StateOf255Bytes",
                  [](Bare& d) {
                      d.AddOperations(d.s->GetOnEnter(), 123, 1);
                      d.AddStateWithBranch(d.m);
                  },
                  ""},
        LimitCase{
            "StateOf256Bytes",
            [](Bare& d) {
                d.AddOperations(d.s->GetOnEnter(), 125);
                d.AddStateWithBranch(d.m);
            },
            "S: Maximum compiled size of state exceeded. Try to reduce its macros and branches or split "
            "it into more states\n"},
        LimitCase{"LastStateOf256Bytes", [](Bare& d) { d.AddOperations(d.s->GetOnEnter(), 125); }, ""},
        LimitCase{"BranchOf255Bytes",
                  [](Bare& d) {
                      d.AddComparisons(AddTerm(d.b), 84);
                      AddBranch(d.s, u"Other", d.s);
                  },
                  ""},
        LimitCase{"BranchOf256Bytes",
                  [](Bare& d) {
                      d.AddComparisons(AddTerm(d.b), 1);
                      d.AddComparisons(AddTerm(d.b), 83);
                      AddBranch(d.s, u"Other", d.s);
                  },
                  "B: Maximum compiled size of branch exceeded. Try to reduce its condition\n"},
        LimitCase{"TermOf253Bytes",
                  [](Bare& d) {
                      d.AddComparisons(AddTerm(d.b), 84);
                      d.AddComparisons(AddTerm(d.b), 1);
                  },
                  ""},
        LimitCase{"TermOf256Bytes",
                  [](Bare& d) {
                      d.AddComparisons(AddTerm(d.b), 85);
                      d.AddComparisons(AddTerm(d.b), 1);
                  },
                  "B: Maximum compiled size of product term exceeded. Try to reduce the number of "
                  "comparisons\n"},
        LimitCase{"MachineOf255Bytes",
                  [](Bare& d) {
                      d.AddOperations(d.s->GetOnEnter(), 124);
                      d.AddMachines(1);
                  },
                  ""},
        LimitCase{
            "MachineOf256Bytes",
            [](Bare& d) {
                d.AddOperations(d.s->GetOnEnter(), 123, 1);
                d.AddMachines(1);
            },
            "M: Maximum compiled size of state machine exceeded. Try to reduce size and/or split design "
            "into more separate state machines\n"},
        LimitCase{"LastMachineOf256Bytes", [](Bare& d) { d.AddOperations(d.s->GetOnEnter(), 123, 1); }, ""},
        LimitCase{"ThreeArguments",
                  [](Bare& d) {
                      AddOperation(d.s->GetOnEnter(), u"Three", d.x, Bare::kThree, {d.x, d.x, d.x});
                  },
                  ""},
        LimitCase{"FourArguments",
                  [](Bare& d) {
                      AddOperation(d.s->GetOnEnter(), u"Four", d.x, Bare::kFour, {d.x, d.x, d.x, d.x});
                  },
                  "Four: More than three Arguments in method call\n"},
        LimitCase{"MethodId63", [](Bare& d) { AddOperation(d.s->GetOnEnter(), u"Op", d.x, 63); }, ""},
        LimitCase{"MethodId64", [](Bare& d) { AddOperation(d.s->GetOnEnter(), u"Op", d.x, 64); },
                  "Op: Method ID out of range (0 to 63)\n"},
        LimitCase{"NegativeMethodId", [](Bare& d) { AddOperation(d.s->GetOnExit(), u"Op", d.x, -1); },
                  "Op: Method ID out of range (0 to 63)\n"},
        LimitCase{"OperatorId127", [](Bare& d) { d.AddComparisons(AddTerm(d.b), 1, 127); }, ""},
        LimitCase{"OperatorId128", [](Bare& d) { d.AddComparisons(AddTerm(d.b), 1, 128); },
                  "B: Operator ID out of range (0 to 127)\n"},
        LimitCase{"NegativeOperatorId", [](Bare& d) { d.AddComparisons(AddTerm(d.b), 1, -1); },
                  "B: Operator ID out of range (0 to 127)\n"},
        LimitCase{"GotoState255",
                  [](Bare& d) {
                      for (int i = 1; i <= 256; ++i) {
                          d.AddStateWithBranch(d.m);
                      }
                      d.b->SetGoto(d.m->GetState(255));
                  },
                  ""},
        LimitCase{"GotoState256",
                  [](Bare& d) {
                      for (int i = 1; i <= 256; ++i) {
                          d.AddStateWithBranch(d.m);
                      }
                      d.b->SetGoto(d.m->GetState(256));
                  },
                  "B: Goto statement beyond the 256th state of the state machine\n"},
        LimitCase{"Objects255",
                  [](Bare& d) {
                      for (int i = 1; i < 255; ++i) {
                          AddVariable(d.doc, u"Y");
                      }
                  },
                  ""},
        LimitCase{"Objects256",
                  [](Bare& d) {
                      for (int i = 1; i < 256; ++i) {
                          AddVariable(d.doc, u"Y");
                      }
                  },
                  "Overflow: 256 of 255 used: Too many variables, world inputs and world outputs\n"},
        LimitCase{"Machines256", [](Bare& d) { d.AddMachines(255); }, ""},
        LimitCase{"Machines257", [](Bare& d) { d.AddMachines(256); },
                  "Overflow: 257 of 256 used: Too many state machines\n"},
        // Header and X's type byte 4, M's link 1, S 6 + the extra operations, 318 states of 206 bytes,
        // the table's end 1: 65520 + the extra operations.
        LimitCase{"Image65535Bytes",
                  [](Bare& d) {
                      for (int i = 0; i < 318; ++i) {
                          d.AddOperations(d.AddStateWithBranch(d.m)->GetOnEnter(), 100);
                      }
                      d.AddOperations(d.s->GetOnEnter(), 6, 1);
                  },
                  ""},
        // The table would start at 65535, whose low byte is 0xFF: the filler byte puts it beyond what
        // the header word holds.
        LimitCase{"ImageOneByteLonger",
                  [](Bare& d) {
                      for (int i = 0; i < 318; ++i) {
                          d.AddOperations(d.AddStateWithBranch(d.m)->GetOnEnter(), 100);
                      }
                      d.AddOperations(d.s->GetOnEnter(), 8);
                  },
                  "Overflow: 65537 of 65535 used: Image size overflow\n"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
