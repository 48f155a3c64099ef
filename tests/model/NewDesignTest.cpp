#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/StateDoc.h"
#include "model/Variable.h"
#include "support/RecordingHost.h"
#include "support/ScratchDir.h"

using kv::test::RecordingTitleView;
using kv::test::ScratchDir;

namespace {

constexpr const char* kTwoInputsOneOutput =
    "[Target]\nTargetName=Bench\nProgSize=512\nHeapSize=64\n"
    "[Variable]\nMethodCount=1\nMethodID0=8\nMethodFormat0== Arg0\n"
    "[WorldIn]\nCount=2\n[WorldIn0]\nName=Start\nStubID=0\n[WorldIn1]\nName=Stop\nStubID=1\n"
    "[WorldOut]\nCount=1\n[WorldOut0]\nName=Motor\nComment=contactor\nStubID=0\nMethodCount=1\n"
    "MethodFormat0=Start()\nMethodID0=1\n";

// A document that already holds a design of its own, with a title view that counts refreshes.
class NewDesignTest : public ::testing::Test {
protected:
    NewDesignTest() {
        doc_.NewVariable();
        doc_.NewStateMachine();
        doc_.SetComment(u"the old design");
        doc_.SetTitleView(&view_);
    }

    Text Library(const std::string& text) const {
        kv::test::WriteBytes(dir_.File("Target.kvtlib"), text);
        return dir_.TextPath("Target.kvtlib");
    }

    std::vector<CVariable*> Objects() const {
        std::vector<CVariable*> objects;
        for (CVariable* object : doc_.GetObjectList()) objects.push_back(object);
        return objects;
    }

    ScratchDir dir_;
    CStateDoc doc_;
    RecordingTitleView view_;
};

TEST_F(NewDesignTest, HoldsOneCopyOfEachWorldObjectAndNothingElse) {
    ASSERT_TRUE(doc_.NewDesign(Library(kTwoInputsOneOutput)));
    EXPECT_TRUE(doc_.HasTarget());
    EXPECT_EQ(doc_.GetTargetName(), u"Bench");
    EXPECT_EQ(doc_.GetComment(), u"");
    EXPECT_EQ(doc_.GetPath(), u"");
    EXPECT_FALSE(doc_.IsModified());

    const std::vector<CVariable*> objects = Objects();
    const ObList<CVariable>& worldObjects = doc_.GetTargetSpec().GetWorldObjectList();
    ASSERT_EQ(objects.size(), 3u);
    ASSERT_EQ(worldObjects.GetCount(), 3);
    auto source = worldObjects.begin();
    for (CVariable* copy : objects) {
        EXPECT_NE(copy, *source);
        EXPECT_TRUE(copy->IsEqual(*source));
        EXPECT_EQ(copy->GetComment(), (*source)->GetComment());
        EXPECT_EQ(copy->GetMethodList().GetCount(), (*source)->GetMethodList().GetCount());
        EXPECT_EQ(copy->GetDoc(), &doc_);
        EXPECT_EQ((*source)->GetDoc(), &doc_);
        ++source;
    }
    EXPECT_EQ(objects[2]->GetName(), u"Motor");
    EXPECT_EQ(objects[2]->GetMethodList().GetCount(), 2);
}

// The title also shows the target, so it is refreshed even when the modified flag never changed.
TEST_F(NewDesignTest, RefreshesTheTitleWhenTheFlagStaysAsItWas) {
    CStateDoc doc;
    RecordingTitleView view;
    doc.SetTitleView(&view);
    ASSERT_TRUE(doc.NewDesign(Library("[Target]\nTargetName=Bare\n")));
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(doc.GetObjectList().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(NewDesignTest, AFailedReadStillCopiesWhatWasReadButGivesNoTarget) {
    const std::string badNumber = "[Target]\nTargetName=Bench\nHeapSize=lots\n[WorldIn]\nCount=1\n";
    EXPECT_FALSE(doc_.NewDesign(Library(badNumber)));
    EXPECT_FALSE(doc_.HasTarget());
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_GT(view_.updates, 0);

    EXPECT_FALSE(doc_.NewDesign(dir_.TextPath("missing.kvtlib")));
    EXPECT_FALSE(doc_.HasTarget());
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(doc_.GetComment(), u"");
}

}  // namespace
