#include "support/RecordingHost.h"

#include <gtest/gtest.h>

namespace {

TEST(HostTest, SilentHostAnswersQuestionsWithCancelAndRecordingHostRestoresIt) {
    {
        kv::test::RecordingHost host;
        host.answers.push_back(kv::MessageAnswer::Yes);
        EXPECT_EQ(kv::ShowMessage(u"q", kv::MessageIcon::None, kv::MessageButtons::YesNoCancel),
                  kv::MessageAnswer::Yes);
        {
            kv::WaitCursor wait;
            EXPECT_EQ(host.waitDepth, 1);
        }
        EXPECT_EQ(host.waitDepth, 0);
        ASSERT_EQ(host.messages.size(), 1u);
    }
    EXPECT_EQ(kv::ShowMessage(u"q", kv::MessageIcon::None, kv::MessageButtons::YesNoCancel),
              kv::MessageAnswer::Cancel);
    EXPECT_FALSE(kv::UserInterface().AskSaveFileName({}).has_value());
}

}  // namespace
