#include "model/Operation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/DesignFixture.h"

namespace {

using kv::test::DesignFixture;

// X supports methods with these IDs and formats; A, B and a variable named "Arg1" serve as arguments.
class OperationTextTest : public ::testing::Test {
protected:
    OperationTextTest() {
        AddMethod(1, u"= Arg0 + Arg1");
        AddMethod(2, u"Toggle()");
        AddMethod(3, u"");
        AddMethod(4, u"Set(Arg0, Arg0)");
        AddMethod(5, u"=Arg1");
        AddMethod(5, u"shadowed by the first method with ID 5");
    }
    void AddMethod(int id, const Text& format) {
        CMethod method;
        method.SetID(id);
        method.SetFormat(format);
        x.AddMethod(&method);
    }
    Text TextOf(int methodId, std::vector<CVariable*> args, CVariable* variable) {
        COperation op;
        op.SetVariable(variable);
        op.SetMethodID(methodId);
        for (int slot = 0; slot < static_cast<int>(args.size()); ++slot) op.SetArg(slot, args[slot]);
        return op.GetText();
    }
    CVariable x{nullptr, CVariable::kVariable, u"X"};
    CVariable a{nullptr, CVariable::kVariable, u"A"};
    CVariable b{nullptr, CVariable::kVariable, u"B"};
    CVariable named{nullptr, CVariable::kVariable, u"Arg1"};
};

TEST_F(OperationTextTest, Table) {
    struct Case {
        int methodId;
        std::vector<CVariable*> args;
        CVariable* variable;
        const char16_t* text;
    } cases[] = {
        {1, {&a, &b}, nullptr, u""},
        {9, {&a, &b}, &x, u"[No method selected]"},
        {3, {&a}, &x, u"X"},
        {1, {&a, &b}, &x, u"X = A + B"},
        {2, {}, &x, u"X.Toggle()"},
        {1, {&a}, &x, u"X = A + Arg1"},
        {1, {nullptr, &b}, &x, u"X = Arg0 + B"},
        {4, {&a}, &x, u"X.Set(A, A)"},
        {5, {nullptr, &a}, &x, u"X =A"},
        // Slots are filled one after the other: a name that is a later placeholder is replaced again.
        {1, {&named, &b}, &x, u"X = B + B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(c.methodId, c.args, c.variable), c.text) << "method " << c.methodId;
    }
}

TEST(OperationTest, SlotsOutsideZeroToThreeDoNotExist) {
    DesignFixture f;
    for (int slot : {-1, 4, 1000}) {
        f.op->SetArg(slot, f.v);
        EXPECT_EQ(f.op->GetArg(slot), nullptr);
    }
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(f.op->GetArg(0), f.w);
}

TEST(OperationTest, GetMethodIsTheVariablesFirstMethodWithTheId) {
    DesignFixture f;
    EXPECT_EQ(f.op->GetMethod(), f.v->FindMethodByID(1));
    EXPECT_EQ(COperation().GetMethod(), nullptr);
    EXPECT_EQ(f.op->GetDoc(), &f.doc);
    EXPECT_EQ(f.op->GetMacro(), f.s->GetOnEnter());
}

TEST(OperationTest, AddOperationToAnEmptyMacroReturnsZero) {
    DesignFixture f;
    EXPECT_EQ(f.t->GetOnEnter()->AddOperation(new COperation), 0);
    EXPECT_EQ(f.s->GetOnEnter()->AddOperation(new COperation), 1);
    EXPECT_EQ(f.t->GetOnEnter()->GetOperationList().GetHead()->GetMacro(), f.t->GetOnEnter());
}

TEST(OperationTest, RemoveOperationAtDeletesTheOperationAtThePosition) {
    DesignFixture f;
    CMacro* macro = f.s->GetOnEnter();
    auto* second = new COperation;
    macro->AddOperation(second);
    auto pos = macro->GetFirstOperationPosition();
    EXPECT_EQ(macro->GetNextOperation(pos), f.op);
    EXPECT_TRUE(macro->RemoveOperationAt(macro->GetFirstOperationPosition()));
    EXPECT_EQ(macro->GetOperationList().GetCount(), 1);
    EXPECT_EQ(macro->GetOperationList().GetHead(), second);
}

struct VariableReferenceCase {
    const char* name;
    int methodId;      // 1 "= Arg0", 2 "= Arg0 + Arg1", 3 "Toggle()", 9 none
    int slotOfTarget;  // -1: the target is not an argument
    bool targetIsVariable;
    bool refers;
};

void PrintTo(const VariableReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

class OperationVariableReferenceTest : public ::testing::TestWithParam<VariableReferenceCase> {};

TEST_P(OperationVariableReferenceTest, UsedSlotsAndTheVariableRefer) {
    const VariableReferenceCase& c = GetParam();
    DesignFixture f;
    CVariable* target = f.doc.NewVariable();
    COperation* op = f.op;
    op->SetArg(0, nullptr);
    op->SetMethodID(c.methodId);
    if (c.slotOfTarget >= 0)
        op->SetArg(c.slotOfTarget, target);
    if (c.targetIsVariable)
        op->SetVariable(target);

    ReferenceList refs;
    op->GetReferenceList(target, refs);
    EXPECT_EQ(refs.GetCount(), c.refers ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OperationVariableReferenceTest,
                         ::testing::Values(VariableReferenceCase{"UsedSlot", 1, 0, false, true},
                                           VariableReferenceCase{"UnusedSlot", 1, 1, false, false},
                                           VariableReferenceCase{"SecondUsedSlot", 2, 1, false, true},
                                           VariableReferenceCase{"SlotWithoutMethod", 9, 0, false, false},
                                           VariableReferenceCase{"NoPlaceholder", 3, 0, false, false},
                                           VariableReferenceCase{"Variable", 9, -1, true, true},
                                           VariableReferenceCase{"VariableAndSlotOnce", 1, 0, true, true},
                                           VariableReferenceCase{"Unrelated", 1, -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OperationTest, AnOwnedMethodIsReferredToOnlyThroughItsOwner) {
    DesignFixture f;
    CVariable lamp(nullptr, CVariable::kWorldOutput, u"Lamp");
    lamp.AddMethod(f.toggle);
    const CMethod* owned = lamp.GetMethodList().GetHead();
    f.op->SetMethodID(3);

    ReferenceList refs;
    f.op->GetReferenceList(owned, refs);
    EXPECT_EQ(refs.GetCount(), 0);  // the operation's variable is V, not the owner

    f.op->SetVariable(&lamp);
    f.op->GetReferenceList(owned, refs);
    EXPECT_EQ(refs.GetCount(), 1);
    f.op->SetVariable(f.v);

    f.op->GetReferenceList(f.toggle, refs);  // without owner: every operation with an equal method
    EXPECT_EQ(refs.GetCount(), 2);
    f.op->GetReferenceList(f.assign, refs);
    EXPECT_EQ(refs.GetCount(), 2);
}

TEST(OperationTest, OtherTargetsAreNotReferred) {
    DesignFixture f;
    ReferenceList refs;
    f.op->GetReferenceList(f.equal, refs);
    f.op->GetReferenceList(f.s, refs);
    COperation empty;
    empty.GetReferenceList(f.v, refs);
    empty.GetReferenceList(f.assign, refs);
    EXPECT_TRUE(refs.IsEmpty());
}

}  // namespace
