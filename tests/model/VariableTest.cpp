#include "model/Variable.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "support/DesignFixture.h"
#include "support/RecordingHost.h"

namespace {

using kv::test::DesignFixture;

struct EqualCase {
    const char16_t* name1;
    int type1;
    int sub1;
    const char16_t* name2;
    int type2;
    int sub2;
    bool equal;
};

void PrintTo(const EqualCase& c, std::ostream* os) {
    *os << "'" << kv::ToUtf8(c.name1) << "' " << c.type1 << ' ' << c.sub1 << " vs '" << kv::ToUtf8(c.name2)
        << "' " << c.type2 << ' ' << c.sub2;
}

class VariableEqualityTest : public ::testing::TestWithParam<EqualCase> {};

TEST_P(VariableEqualityTest, ComparesTypeSubIdAndNameWithoutBlanksOrCase) {
    const EqualCase& c = GetParam();
    CVariable a(nullptr, c.type1, c.name1);
    a.SetSubID(c.sub1);
    a.SetComment(u"ignored");
    a.SetValue(4);
    CVariable b(nullptr, c.type2, c.name2);
    b.SetSubID(c.sub2);
    EXPECT_EQ(a.IsEqual(&b), c.equal);
}

INSTANTIATE_TEST_SUITE_P(Table, VariableEqualityTest,
                         ::testing::Values(EqualCase{u"Lamp 1", 4, 3, u"lamp1", 4, 3, true},
                                           EqualCase{u"Lamp 1", 4, 3, u"lamp1", 4, 4, false},
                                           EqualCase{u"Lamp 1", 3, 3, u"lamp1", 4, 3, false},
                                           EqualCase{u"Lamp-1", 4, 3, u"lamp1", 4, 3, false}));

struct TimerCase {
    int type;
    int subId;
    const char16_t* text;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << "Type " << c.type << " SubID " << c.subId;
}

class TimerTextTest : public ::testing::TestWithParam<TimerCase> {};

// Codes 0 to 4 are the timers the pages offer. A design file may carry any other code: powers beyond
// the 64-bit range saturate, negative powers truncate to 0.
TEST_P(TimerTextTest, ListsTheSubCode) {
    CVariable object(nullptr, GetParam().type, u"X");
    object.SetSubID(GetParam().subId);
    EXPECT_EQ(object.GetTimerText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimerTextTest,
    ::testing::Values(
        TimerCase{2, 31, u"Variable (no auto-decrement)"}, TimerCase{2, 0, u"Auto-decrement each=1 ms"},
        TimerCase{2, 1, u"Auto-decrement each=10 ms"}, TimerCase{2, 2, u"Auto-decrement each=100 ms"},
        TimerCase{2, 3, u"Auto-decrement each=1000 ms"}, TimerCase{2, 4, u"Auto-decrement each=10000 ms"},
        TimerCase{2, 10, u"Auto-decrement each=10000000000 ms"},
        TimerCase{2, 18, u"Auto-decrement each=1000000000000000000 ms"},
        TimerCase{2, 19, u"Auto-decrement each=9223372036854775807 ms"},
        TimerCase{2, 30, u"Auto-decrement each=9223372036854775807 ms"},
        TimerCase{2, INT_MAX, u"Auto-decrement each=9223372036854775807 ms"},
        TimerCase{2, -1, u"Auto-decrement each=0 ms"}, TimerCase{2, INT_MIN, u"Auto-decrement each=0 ms"},
        TimerCase{3, 5, u"SubID=5"}, TimerCase{4, 3, u"SubID=3"}, TimerCase{4, -2, u"SubID=-2"},
        TimerCase{1, 31, u""}, TimerCase{7, 1, u""}));

TEST(VariableTest, NewStateAppendsANamedStateAndReturnsIt) {
    DesignFixture f;
    CState* state = f.machine->NewState();
    EXPECT_EQ(f.machine->GetState(2), state);
    EXPECT_EQ(state->GetIndex(), 2);
    EXPECT_EQ(state->GetName(), u"New State");
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(f.machine->GetState(3), nullptr);
    EXPECT_EQ(f.machine->GetState(-1), nullptr);
}

TEST(VariableTest, AddStateReturnsTheCountBefore) {
    CVariable machine(nullptr, CVariable::kStateMachine, u"M");
    EXPECT_EQ(machine.AddState(new CState), 0);
    EXPECT_EQ(machine.AddState(new CState), 1);
    EXPECT_EQ(machine.GetState(1)->GetMachine(), &machine);
}

TEST(VariableTest, DeleteStateRefusesAStateThatABranchGoesTo) {
    DesignFixture f;
    kv::test::RecordingHost host;
    f.s->NewBranch()->SetGoto(f.s);  // back to its own state
    f.doc.SetModified(false);

    for (CState* state : {f.s, f.t}) {
        EXPECT_FALSE(f.machine->DeleteState(state));
        EXPECT_EQ(f.machine->GetStateList().GetCount(), 2);
    }
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text,
              u"Object can not be deleted\n\nT is referenced by the following objects:\n\nM.S.B");
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(VariableTest, DeleteStateOfAStrangerIsRefusedSilently) {
    DesignFixture f;
    kv::test::RecordingHost host;
    CState stranger(f.machine, u"X");
    EXPECT_FALSE(f.machine->DeleteState(&stranger));
    EXPECT_TRUE(host.messages.empty());
}

// A machine without a document cannot ask one; its own branches still keep their Goto states alive.
TEST(VariableTest, DeleteStateWithoutDocumentChecksTheMachinesOwnBranches) {
    CVariable machine(nullptr, CVariable::kStateMachine, u"M");
    CState* first = machine.NewState();
    CState* second = machine.NewState();
    first->NewBranch()->SetGoto(second);
    EXPECT_FALSE(machine.DeleteState(second));
    EXPECT_TRUE(machine.DeleteState(first));
    EXPECT_TRUE(machine.DeleteState(second));
}

TEST(VariableTest, AssignmentCopiesAWorldObjectWithoutStates) {
    DesignFixture f;
    CVariable lamp(nullptr, CVariable::kWorldOutput, u"Lamp");
    lamp.SetSubID(3);
    lamp.SetValue(7);
    lamp.SetComment(u"red");
    lamp.AddMethod(f.toggle);

    CVariable copy(&f.doc, CVariable::kStateMachine, u"M");
    copy.NewState();
    copy = lamp;
    EXPECT_TRUE(copy.GetStateList().IsEmpty());
    EXPECT_TRUE(copy.IsEqual(&lamp));
    EXPECT_EQ(copy.GetType(), CVariable::kWorldOutput);
    EXPECT_EQ(copy.GetValue(), 7);
    EXPECT_EQ(copy.GetComment(), u"red");
    EXPECT_EQ(copy.GetDoc(), nullptr);
    ASSERT_EQ(copy.GetMethodList().GetCount(), 1);
    EXPECT_EQ(copy.GetMethodList().GetHead()->GetOwner(), nullptr);
    EXPECT_NE(copy.GetMethodList().GetHead(), lamp.GetMethodList().GetHead());
}

TEST(VariableTest, SelfAssignmentKeepsTheMethods) {
    DesignFixture f;
    CVariable& v = *f.v;
    const CVariable& same = v;
    v = same;
    EXPECT_EQ(v.GetMethodList().GetCount(), 3);
    EXPECT_EQ(f.op->GetText(), u"V = W");
}

TEST(VariableTest, MethodsAreAddedWithOwnerAndRemovedByValue) {
    DesignFixture f;
    CVariable lamp(nullptr, CVariable::kWorldOutput, u"Lamp");
    lamp.AddMethod(f.assign);
    lamp.AddMethod(f.toggle);
    EXPECT_EQ(lamp.GetMethodList().GetHead()->GetOwner(), &lamp);
    EXPECT_EQ(lamp.FindMethodByID(3)->GetFormat(), u"Toggle()");
    EXPECT_EQ(lamp.FindMethodByID(2), nullptr);

    CMethod equalToToggle;
    equalToToggle.SetID(3);
    equalToToggle.SetFormat(u"toggle ( )");
    EXPECT_TRUE(lamp.RemoveMethod(&equalToToggle));
    EXPECT_FALSE(lamp.RemoveMethod(&equalToToggle));
    EXPECT_EQ(lamp.GetMethodList().GetCount(), 1);

    lamp.SetMethods(f.doc.GetTargetSpec().GetVariableMethodList(), true);
    EXPECT_EQ(lamp.GetMethodList().GetCount(), 4);
    lamp.SetMethods(f.doc.GetTargetSpec().GetVariableMethodList(), false);
    EXPECT_EQ(lamp.GetMethodList().GetCount(), 3);
}

TEST(VariableTest, CompareMethodsReportsTheOthersAddedAndTheOwnRemovedMethods) {
    DesignFixture f;
    CVariable mine(nullptr, CVariable::kWorldOutput, u"Lamp");
    CVariable theirs(nullptr, CVariable::kWorldOutput, u"Lamp");
    mine.AddMethod(f.assign);
    mine.AddMethod(f.toggle);
    CMethod sameToggle;
    sameToggle.SetID(3);
    sameToggle.SetFormat(u"TOGGLE ()");
    theirs.AddMethod(&sameToggle);
    theirs.AddMethod(f.add);

    ObList<CMethod> added, removed;
    added.AddTail(f.add);
    EXPECT_TRUE(mine.CompareMethods(&theirs, added, removed));
    ASSERT_EQ(added.GetCount(), 1);
    EXPECT_EQ(added.GetHead(), theirs.GetMethodList().GetTail());
    ASSERT_EQ(removed.GetCount(), 1);
    EXPECT_EQ(removed.GetHead(), mine.GetMethodList().GetHead());

    theirs.SetMethods(mine.GetMethodList(), false);
    theirs.GetMethodList().GetHead()->SetFormat(u"=arg0");
    EXPECT_FALSE(mine.CompareMethods(&theirs, added, removed));
    EXPECT_TRUE(added.IsEmpty());
    EXPECT_TRUE(removed.IsEmpty());
}

TEST(StateTest, NewBranchAppendsBranchesWithoutGoto) {
    DesignFixture f;
    CBranch* first = f.t->NewBranch();
    CBranch* second = f.t->NewBranch();
    EXPECT_EQ(f.t->GetBranchCount(), 2);
    for (CBranch* branch : {first, second}) {
        EXPECT_EQ(branch->GetName(), u"New Branch");
        EXPECT_EQ(branch->GetGoto(), nullptr);
        EXPECT_EQ(branch->GetState(), f.t);
        EXPECT_EQ(branch->GetCondition()->GetParent(), branch);
    }
    EXPECT_EQ(f.t->GetBranchList().GetTail(), second);
    EXPECT_EQ(f.t->AddBranch(new CBranch), 2);
}

TEST(StateTest, IndexIsThePlaceInTheMachine) {
    DesignFixture f;
    EXPECT_EQ(f.s->GetIndex(), 0);
    EXPECT_EQ(f.t->GetIndex(), 1);
    CState outside(f.machine, u"X");
    EXPECT_EQ(outside.GetIndex(), -1);
    EXPECT_EQ(CState().GetIndex(), -1);
    EXPECT_EQ(outside.GetDoc(), &f.doc);
    EXPECT_EQ(outside.GetOnEnter()->GetState(), &outside);
    EXPECT_EQ(outside.GetOnExit()->GetDoc(), &f.doc);
}

}  // namespace
