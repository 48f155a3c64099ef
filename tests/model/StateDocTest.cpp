#include "model/StateDoc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/DesignFixture.h"
#include "support/RecordingHost.h"

namespace {

using kv::test::RecordingTitleView;

struct FlagCase {
    const char* name;
    std::vector<bool> calls;
    int expectedUpdates;
    bool expectedFlag;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class ModifiedFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ModifiedFlagTest, TitleIsRefreshedExactlyWhenTheFlagChanges) {
    CStateDoc doc;
    RecordingTitleView view;
    doc.SetTitleView(&view);
    for (bool flag : GetParam().calls) doc.SetModified(flag);
    EXPECT_EQ(view.updates, GetParam().expectedUpdates);
    EXPECT_EQ(doc.IsModified(), GetParam().expectedFlag);
}

INSTANTIATE_TEST_SUITE_P(Table, ModifiedFlagTest,
                         ::testing::Values(FlagCase{"TrueTwice", {true, true}, 1, true},
                                           FlagCase{"FalseOnCleanDocument", {false}, 0, false},
                                           FlagCase{"TrueThenFalse", {true, false}, 2, false},
                                           FlagCase{"TrueFalseTrue", {true, false, true}, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StateDocTest, UpdateTitleWithoutViewDoesNothingAndWithViewAlwaysRefreshes) {
    CStateDoc doc;
    doc.UpdateTitle();
    RecordingTitleView view;
    doc.SetTitleView(&view);
    doc.UpdateTitle();
    doc.UpdateTitle();
    EXPECT_EQ(view.updates, 2);
}

TEST(StateDocTest, AddObjectReturnsTheCountBeforeAndAttachesTheObject) {
    CStateDoc doc;
    auto* first = new CVariable;
    EXPECT_EQ(doc.AddObject(first), 0);
    EXPECT_EQ(first->GetDoc(), &doc);
    EXPECT_TRUE(doc.IsModified());
    doc.AddObject(new CVariable);
    doc.AddObject(new CVariable);
    EXPECT_EQ(doc.AddObject(new CVariable), 3);

    std::vector<CVariable*> seen;
    for (auto pos = doc.GetFirstObjectPosition(); pos;) seen.push_back(doc.GetNextObject(pos));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.front(), first);
}

TEST(StateDocTest, NewStateMachineHasOneStateWithNamedMacros) {
    CStateDoc doc;
    CVariable* machine = doc.NewStateMachine();
    EXPECT_EQ(doc.GetObjectList().GetCount(), 1);
    EXPECT_EQ(machine->GetType(), CVariable::kStateMachine);
    EXPECT_EQ(machine->GetName(), u"New State Machine");
    EXPECT_TRUE(machine->GetMethodList().IsEmpty());
    ASSERT_EQ(machine->GetStateList().GetCount(), 1);
    CState* state = machine->GetState(0);
    EXPECT_EQ(state->GetName(), u"New State");
    EXPECT_EQ(state->GetOnEnter()->GetName(), u"OnEnter");
    EXPECT_EQ(state->GetOnExit()->GetName(), u"OnExit");
    EXPECT_EQ(state->GetMachine(), machine);
    EXPECT_TRUE(doc.IsModified());
}

TEST(StateDocTest, NewVariableCopiesTheTargetsVariableMethods) {
    kv::test::DesignFixture f;
    CVariable* variable = f.doc.NewVariable();
    EXPECT_EQ(variable->GetType(), CVariable::kVariable);
    EXPECT_EQ(variable->GetName(), u"New Variable");
    EXPECT_EQ(variable->GetSubID(), CVariable::kNoTimer);
    EXPECT_EQ(variable->GetValue(), 0);
    const auto& targetMethods = f.doc.GetTargetSpec().GetVariableMethodList();
    ASSERT_EQ(variable->GetMethodList().GetCount(), 3);
    auto targetPos = targetMethods.GetHeadPosition();
    for (CMethod* method : variable->GetMethodList()) {
        const CMethod* original = targetMethods.GetNext(targetPos);
        EXPECT_NE(method, original);
        EXPECT_TRUE(method->IsEqual(original));
        EXPECT_EQ(method->GetOwner(), nullptr);
    }
    EXPECT_EQ(f.doc.NewVariable()->GetName(), variable->GetName());
}

TEST(StateDocTest, NewVariableWithoutTargetMethodsHasNone) {
    CStateDoc doc;
    EXPECT_TRUE(doc.NewVariable()->GetMethodList().IsEmpty());
}

TEST(StateDocTest, AddCopyAppendsAnEqualCopyAndAttachesTheSource) {
    CStateDoc doc;
    doc.NewVariable();
    CVariable lamp(nullptr, CVariable::kWorldOutput, u"Lamp");
    lamp.SetSubID(3);
    lamp.SetComment(u"red");
    CMethod method;
    lamp.AddMethod(&method);

    EXPECT_EQ(doc.AddCopy(&lamp), 1);
    CVariable* copy = doc.GetObjectList().GetTail();
    EXPECT_NE(copy, &lamp);
    EXPECT_TRUE(copy->IsEqual(&lamp));
    EXPECT_EQ(copy->GetComment(), u"red");
    EXPECT_EQ(copy->GetDoc(), &doc);
    EXPECT_EQ(lamp.GetDoc(), &doc);
    ASSERT_EQ(copy->GetMethodList().GetCount(), 1);
    EXPECT_EQ(copy->GetMethodList().GetHead()->GetOwner(), nullptr);
}

TEST(StateDocTest, SetCommentMarksOnlyARealChange) {
    CStateDoc doc;
    doc.SetComment(u"");
    EXPECT_FALSE(doc.IsModified());
    doc.SetComment(u"Plant");
    doc.SetModified(false);
    doc.SetComment(u"Plant");
    EXPECT_FALSE(doc.IsModified());
    doc.SetComment(u"plant");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetComment(), u"plant");
}

TEST(StateDocTest, DeleteContentsOfVariablesOnlyKeepsTheFlag) {
    CStateDoc doc;
    doc.NewVariable();
    doc.SetComment(u"c");
    doc.SetModified(false);
    doc.DeleteContents();
    EXPECT_TRUE(doc.GetObjectList().IsEmpty());
    EXPECT_EQ(doc.GetComment(), u"");
    EXPECT_EQ(doc.GetPath(), u"");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.HasTarget());
}

TEST(StateDocTest, DeleteContentsOfAMachineWithAStateMarksTheDesign) {
    kv::test::DesignFixture f;
    f.doc.DeleteContents();
    EXPECT_TRUE(f.doc.GetObjectList().IsEmpty());
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(f.doc.GetOperatorList().GetCount(), 2);
}

// Tearing the document down deletes states, which mark the design modified; the title view must not
// hear of it, as the window it stands for may already be gone.
TEST(StateDocTest, DestructionDoesNotRefreshTheTitle) {
    RecordingTitleView view;
    {
        kv::test::DesignFixture f;
        f.doc.SetTitleView(&view);
        view.updates = 0;
    }
    EXPECT_EQ(view.updates, 0);
}

TEST(StateDocTest, ObjectIndexCountsMachinesAndOtherObjectsSeparately) {
    CStateDoc doc;
    CVariable* variable = doc.NewVariable();
    CVariable* machineA = doc.NewStateMachine();
    auto* input = new CVariable(nullptr, CVariable::kWorldInput, u"Button");
    doc.AddObject(input);
    CVariable* machineB = doc.NewStateMachine();

    EXPECT_EQ(machineB->GetImageIndex(), 1);
    EXPECT_EQ(input->GetImageIndex(), 1);
    EXPECT_EQ(machineA->GetImageIndex(), 0);
    EXPECT_EQ(variable->GetImageIndex(), 0);

    CVariable stranger(&doc, CVariable::kVariable, u"X");
    EXPECT_EQ(stranger.GetImageIndex(), -1);
    EXPECT_EQ(doc.GetObjectIndex(nullptr), -1);
    CVariable detached;
    EXPECT_EQ(detached.GetImageIndex(), -1);
}

TEST(StateDocTest, ProgramDirectoryIsTheFolderOfTheRunningProgram) {
    const Text directory = CStateDoc::GetProgramDirectory();
    ASSERT_GE(directory.size(), 1u);
    EXPECT_EQ(directory.back(), u'/');
    if (directory.size() > 1) {
        EXPECT_NE(directory[directory.size() - 2], u'/');
    }
    const std::string program = kv::ToUtf8(directory) + "core_tests";
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
}

}  // namespace
