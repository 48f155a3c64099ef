// Reference search, paths and the deletion of top-level objects.
#include <gtest/gtest.h>

#include "res/Strings.h"
#include "support/DesignFixture.h"
#include "support/RecordingHost.h"

namespace {

using kv::test::DesignFixture;
using kv::test::RecordingHost;

TEST(ReferencesTest, DeletingAReferencedVariableIsRefusedWithTheReferringPaths) {
    DesignFixture f;
    RecordingHost host;
    EXPECT_FALSE(f.doc.DeleteObject(f.v));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              u"Object can not be deleted\n\nV is referenced by the following objects:\n\n"
              u"M.S.B.BranchCondition\nM.S.OnEnter.Op");
    EXPECT_EQ(host.messages[0].icon, kv::MessageIcon::Exclamation);
    EXPECT_EQ(host.messages[0].buttons, kv::MessageButtons::Ok);
    EXPECT_EQ(f.doc.GetObjectList().GetHead(), f.v);
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(ReferencesTest, SearchWithoutMessageIdShowsNothing) {
    DesignFixture f;
    RecordingHost host;
    EXPECT_EQ(f.doc.FindReferences(f.w), 2);
    EXPECT_EQ(f.doc.FindReferences(f.machine, nullptr, IDS_CANNOT_DELETE), 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST(ReferencesTest, AGivenListIsAppendedTo) {
    DesignFixture f;
    ReferenceList refs;
    refs.AddTail(f.op);
    refs.AddTail(f.comparison);
    EXPECT_EQ(f.doc.FindReferences(f.t, &refs), 3);
    EXPECT_EQ(refs.GetTail(), f.b);
    EXPECT_EQ(CStateDoc::BuildPathList(refs), u"M.S.OnEnter.Op\nM.S.B.BranchCondition\nM.S.B");
}

TEST(ReferencesTest, AStateReachedOnlyByItsOwnBranchIsFound) {
    DesignFixture f;
    f.b->SetGoto(f.s);
    ReferenceList refs;
    EXPECT_EQ(f.doc.FindReferences(f.s, &refs), 1);
    EXPECT_EQ(refs.GetHead(), f.b);
    EXPECT_EQ(f.doc.FindReferences(f.t), 0);
}

TEST(ReferencesTest, StateTargetsFindBranchesOfEveryStateAndOperatorTargetsOnlyComparisons) {
    DesignFixture f;
    CBranch* back = f.t->NewBranch();
    back->SetGoto(f.t);
    ReferenceList refs;
    f.machine->GetReferenceList(f.t, refs);
    EXPECT_EQ(CStateDoc::BuildPathList(refs), u"M.S.B\nM.T.New Branch");

    refs.RemoveAll();
    EXPECT_EQ(f.doc.FindReferences(f.equal, &refs), 1);
    EXPECT_EQ(refs.GetHead(), f.comparison);
    EXPECT_EQ(f.doc.FindReferences(f.v->FindMethodByID(1)), 1);
}

TEST(ReferencesTest, PathsUseTheNamesAsTheyAre) {
    DesignFixture f;
    f.machine->SetName(u"Plant.A");
    f.s->GetOnEnter()->SetName(u"");
    ReferenceList refs;
    f.doc.FindReferences(f.v, &refs);
    EXPECT_EQ(CStateDoc::BuildPathList(refs), u"Plant.A.S.B.BranchCondition\nPlant.A.S..Op");
    EXPECT_EQ(CStateDoc::BuildPathList(ReferenceList()), u"");
}

TEST(ReferencesTest, DeletingAnObjectTheListLacksFailsSilently) {
    DesignFixture f;
    RecordingHost host;
    CVariable stranger(&f.doc, CVariable::kVariable, u"X");
    EXPECT_FALSE(f.doc.DeleteObject(&stranger));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(ReferencesTest, DeletingAStateMachineTakesItsStatesAlong) {
    DesignFixture f;
    RecordingHost host;
    EXPECT_TRUE(f.doc.DeleteObject(f.machine));
    EXPECT_EQ(f.doc.GetObjectList().GetCount(), 2);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_TRUE(f.doc.DeleteObject(f.v));  // no longer referenced
    EXPECT_TRUE(host.messages.empty());
}

// A slot that the method does not use is no reference, so the deletion goes ahead: the slot must not
// be left pointing at the deleted object.
TEST(ReferencesTest, DeletionClearsArgumentSlotsTheMethodDoesNotUse) {
    DesignFixture f;
    CVariable* spare = f.doc.NewVariable();
    spare->SetName(u"U");
    f.op->SetArg(1, spare);
    f.op->SetArg(3, spare);
    auto* other = new COperation;
    f.t->GetOnExit()->AddOperation(other);
    other->SetArg(2, spare);
    f.doc.SetModified(false);

    EXPECT_TRUE(f.doc.DeleteObject(spare));
    EXPECT_EQ(f.op->GetArg(0), f.w);
    EXPECT_EQ(f.op->GetArg(1), nullptr);
    EXPECT_EQ(f.op->GetArg(3), nullptr);
    EXPECT_EQ(other->GetArg(2), nullptr);
    EXPECT_EQ(f.op->GetText(), u"V = W");
    EXPECT_TRUE(f.doc.IsModified());
}

}  // namespace
