// The modified rule of the whole model: setters mark only a real change, structural changes always.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/DesignFixture.h"
#include "support/RecordingHost.h"

namespace {

using kv::test::DesignFixture;
using Action = std::function<void(DesignFixture&)>;

struct SetterCase {
    const char* name;
    Action same;    // stores the value the object already holds
    Action change;  // stores a different value (texts: differing only in case where there is text)
};

void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class SetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SetterTest, MarksOnlyARealChangeAndRefreshesTheTitleOnce) {
    DesignFixture f;
    kv::test::RecordingTitleView view;
    f.doc.SetTitleView(&view);

    GetParam().same(f);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(view.updates, 0);

    GetParam().change(f);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(view.updates, 1);
}

const SetterCase kSetters[] = {
    {"DocComment", [](DesignFixture& f) { f.doc.SetComment(u""); },
     [](DesignFixture& f) { f.doc.SetComment(u"c"); }},
    {"VariableName", [](DesignFixture& f) { f.v->SetName(u"V"); },
     [](DesignFixture& f) { f.v->SetName(u"v"); }},
    {"VariableComment", [](DesignFixture& f) { f.v->SetComment(u""); },
     [](DesignFixture& f) { f.v->SetComment(u"c"); }},
    {"VariableSubID", [](DesignFixture& f) { f.v->SetSubID(31); },
     [](DesignFixture& f) { f.v->SetSubID(2); }},
    {"VariableValue", [](DesignFixture& f) { f.v->SetValue(0); },
     [](DesignFixture& f) { f.v->SetValue(-5); }},
    {"StateName", [](DesignFixture& f) { f.s->SetName(u"S"); }, [](DesignFixture& f) { f.s->SetName(u"s"); }},
    {"StateComment", [](DesignFixture& f) { f.s->SetComment(u""); },
     [](DesignFixture& f) { f.s->SetComment(u"c"); }},
    {"MacroName", [](DesignFixture& f) { f.s->GetOnEnter()->SetName(u"OnEnter"); },
     [](DesignFixture& f) { f.s->GetOnEnter()->SetName(u"onEnter"); }},
    {"MacroComment", [](DesignFixture& f) { f.s->GetOnExit()->SetComment(u""); },
     [](DesignFixture& f) { f.s->GetOnExit()->SetComment(u"c"); }},
    {"OperationName", [](DesignFixture& f) { f.op->SetName(u"Op"); },
     [](DesignFixture& f) { f.op->SetName(u"op"); }},
    {"OperationComment", [](DesignFixture& f) { f.op->SetComment(u""); },
     [](DesignFixture& f) { f.op->SetComment(u"c"); }},
    {"OperationVariable", [](DesignFixture& f) { f.op->SetVariable(f.v); },
     [](DesignFixture& f) { f.op->SetVariable(f.w); }},
    {"OperationMethodID", [](DesignFixture& f) { f.op->SetMethodID(1); },
     [](DesignFixture& f) { f.op->SetMethodID(2); }},
    {"OperationArg", [](DesignFixture& f) { f.op->SetArg(0, f.w); },
     [](DesignFixture& f) { f.op->SetArg(3, f.v); }},
    {"BranchName", [](DesignFixture& f) { f.b->SetName(u"B"); },
     [](DesignFixture& f) { f.b->SetName(u"b"); }},
    {"BranchComment", [](DesignFixture& f) { f.b->SetComment(u""); },
     [](DesignFixture& f) { f.b->SetComment(u"c"); }},
    {"BranchGoto", [](DesignFixture& f) { f.b->SetGoto(f.t); }, [](DesignFixture& f) { f.b->SetGoto(f.s); }},
    {"BranchGotoNone", [](DesignFixture& f) { f.b->SetGoto(f.t); },
     [](DesignFixture& f) { f.b->SetGoto(nullptr); }},
    {"ProductL", [](DesignFixture& f) { f.comparison->SetLOperand(f.v); },
     [](DesignFixture& f) { f.comparison->SetLOperand(nullptr); }},
    {"ProductR", [](DesignFixture& f) { f.comparison->SetROperand(f.w); },
     [](DesignFixture& f) { f.comparison->SetROperand(f.v); }},
    {"ProductOperatorID", [](DesignFixture& f) { f.comparison->SetOperatorID(1); },
     [](DesignFixture& f) { f.comparison->SetOperatorID(9); }},
    {"ProductOperator",
     [](DesignFixture& f) {
         f.comparison->SetOperator(f.equal);
         f.comparison->SetOperator(nullptr);
     },
     [](DesignFixture& f) { f.comparison->SetOperator(f.less); }},
};

INSTANTIATE_TEST_SUITE_P(Table, SetterTest, ::testing::ValuesIn(kSetters),
                         [](const auto& info) { return std::string(info.param.name); });

struct StructuralCase {
    const char* name;
    Action setup;   // runs before the flag is cleared
    Action change;  // must mark the design modified
};

void PrintTo(const StructuralCase& c, std::ostream* os) {
    *os << c.name;
}

class StructuralChangeTest : public ::testing::TestWithParam<StructuralCase> {};

TEST_P(StructuralChangeTest, AlwaysMarks) {
    DesignFixture f;
    GetParam().setup(f);
    f.doc.SetModified(false);
    kv::test::RecordingTitleView view;
    f.doc.SetTitleView(&view);
    GetParam().change(f);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(view.updates, 1);
}

void Nothing(DesignFixture&) {
}

const StructuralCase kStructural[] = {
    {"NewVariable", Nothing, [](DesignFixture& f) { f.doc.NewVariable(); }},
    {"NewStateMachine", Nothing, [](DesignFixture& f) { f.doc.NewStateMachine(); }},
    {"NewState", Nothing, [](DesignFixture& f) { f.machine->NewState(); }},
    {"NewBranch", Nothing, [](DesignFixture& f) { f.t->NewBranch(); }},
    {"AddOperation", Nothing, [](DesignFixture& f) { f.t->GetOnExit()->AddOperation(new COperation); }},
    {"AddTerm", Nothing, [](DesignFixture& f) { f.b->GetCondition()->AddTerm(new CProductTerm); }},
    {"AddProduct", Nothing, [](DesignFixture& f) { f.term->AddProduct(new CProduct); }},
    {"DeleteBranch", Nothing, [](DesignFixture& f) { EXPECT_TRUE(f.s->DeleteBranch(f.b)); }},
    {"RemoveOperation", Nothing,
     [](DesignFixture& f) { EXPECT_TRUE(f.s->GetOnEnter()->RemoveOperation(f.op)); }},
    {"RemoveAllOperationsOfAnEmptyMacro", Nothing,
     [](DesignFixture& f) { f.t->GetOnExit()->RemoveAllOperations(); }},
    {"RemoveTerm", Nothing, [](DesignFixture& f) { EXPECT_TRUE(f.b->GetCondition()->RemoveTerm(f.term)); }},
    {"RemoveProduct", Nothing, [](DesignFixture& f) { EXPECT_TRUE(f.term->RemoveProduct(f.comparison)); }},
    {"DeleteStateWithEmptyMacros", [](DesignFixture& f) { f.machine->NewState(); },
     [](DesignFixture& f) { EXPECT_TRUE(f.machine->DeleteState(f.machine->GetState(2))); }},
    {"DeleteUnreferencedVariable", [](DesignFixture& f) { f.doc.NewVariable(); },
     [](DesignFixture& f) { EXPECT_TRUE(f.doc.DeleteObject(f.doc.GetObjectList().GetTail())); }},
    {"DeleteStateMachine", Nothing, [](DesignFixture& f) { EXPECT_TRUE(f.doc.DeleteObject(f.machine)); }},
    {"AddTermAndCancelIt", Nothing,
     [](DesignFixture& f) {
         auto* term = new CProductTerm;
         f.b->GetCondition()->AddTerm(term);
         EXPECT_TRUE(f.b->GetCondition()->RemoveTerm(term));
         EXPECT_EQ(f.b->GetCondition()->GetTermList().GetCount(), 1);
         EXPECT_EQ(f.b->GetCondition()->GetTermList().GetHead(), f.term);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, StructuralChangeTest, ::testing::ValuesIn(kStructural),
                         [](const auto& info) { return std::string(info.param.name); });

// Removals of what a list does not hold change nothing and mark nothing.
TEST(ModifiedTest, FailedRemovalsMarkNothing) {
    DesignFixture f;
    COperation foreignOperation;
    CBranch foreignBranch;
    CProductTerm foreignTerm;
    CProduct foreignProduct;
    EXPECT_FALSE(f.s->GetOnEnter()->RemoveOperation(&foreignOperation));
    EXPECT_FALSE(f.s->GetOnEnter()->RemoveOperationAt(nullptr));
    EXPECT_FALSE(f.s->DeleteBranch(&foreignBranch));
    EXPECT_FALSE(f.b->GetCondition()->RemoveTerm(&foreignTerm));
    EXPECT_FALSE(f.b->GetCondition()->RemoveTermAt(nullptr));
    EXPECT_FALSE(f.term->RemoveProduct(&foreignProduct));
    EXPECT_FALSE(f.term->RemoveProductAt(nullptr));
    EXPECT_FALSE(f.doc.IsModified());
}

// Objects that reach no document mark nothing and do not fail.
TEST(ModifiedTest, ObjectsWithoutDocumentMarkNothing) {
    CVariable machine(nullptr, CVariable::kStateMachine, u"M");
    CState* state = machine.NewState();
    state->SetName(u"S");
    CBranch* branch = state->NewBranch();
    branch->SetGoto(state);
    auto* term = new CProductTerm;
    branch->GetCondition()->AddTerm(term);
    term->AddProduct(new CProduct);
    EXPECT_EQ(branch->GetDoc(), nullptr);
    EXPECT_EQ(term->GetProductList().GetHead()->GetDoc(), nullptr);
    EXPECT_EQ(term->GetProductList().GetHead()->GetOperator(), nullptr);
}

}  // namespace
