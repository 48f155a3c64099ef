#include "platform/ProfileStore.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/ScratchDir.h"

using kv::T;
using kv::test::ScopedEnv;
using kv::test::ScratchDir;
using kv::test::ScratchProfileStore;

namespace {

TEST(ProfileStoreTest, LivesUnderTheXdgConfigFolder) {
    const ScopedEnv home("HOME", "/home/user");
    {
        const ScopedEnv config("XDG_CONFIG_HOME", "/tmp/config");
        EXPECT_EQ(kv::ProfileStorePath(), "/tmp/config/Korvandel/Korvandel.ini");
    }
    for (const std::optional<std::string>& ignored :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/config")}) {
        const ScopedEnv config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(kv::ProfileStorePath(), "/home/user/.config/Korvandel/Korvandel.ini");
    }
}

TEST(ProfileStoreTest, MissingStoreGivesTheDefaults) {
    const ScratchProfileStore store;
    EXPECT_EQ(kv::GetProfileString(u"Target", u"Com", u"default"), u"default");
    EXPECT_EQ(kv::GetProfileInt(u"Target", u"Com", 77), 77);
}

TEST(ProfileStoreTest, WritesOneSectionPerKeyAndDecimalIntegers) {
    const ScratchProfileStore store;
    EXPECT_TRUE(kv::WriteProfileInt(u"Target", u"Com", -3));
    EXPECT_TRUE(kv::WriteProfileString(u"DocumentDirectory", u"File", u"/home/u/designs/"));
    EXPECT_TRUE(kv::WriteProfileInt(u"target", u"com", INT_MIN));
    EXPECT_EQ(store.ReadStore(), "[Target]\ncom=-2147483648\n\n[DocumentDirectory]\nFile=/home/u/designs/\n");
    EXPECT_EQ(kv::GetProfileInt(u"Target", u"Com", 0), INT_MIN);
    EXPECT_EQ(kv::GetProfileString(u"DOCUMENTDIRECTORY", u"file", u""), u"/home/u/designs/");
}

TEST(ProfileStoreTest, StringsKeepTheirLengthAndBlanks) {
    const ScratchProfileStore store;
    const Text values[] = {Text(1000, u'p'), u"  padded  ", u"\u00E4\u20AC\U0001F600", u""};
    for (const Text& value : values) {
        ASSERT_TRUE(kv::WriteProfileString(u"S", u"K", value));
        EXPECT_EQ(kv::GetProfileString(u"S", u"K", u"default"), value);
    }
}

struct IntCase {
    const char* stored;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class ProfileStoreIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileStoreIntTest, ReadsOnlyWholeNumbersOfTheIntRange) {
    const ScratchProfileStore store;
    store.WriteStore(std::string("[Layout]\nWidth=") + GetParam().stored + "\n");
    EXPECT_EQ(kv::GetProfileInt(u"Layout", u"Width", 77), GetParam().expected) << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileStoreIntTest,
                         ::testing::Values(IntCase{"3", 3}, IntCase{"-1", -1}, IntCase{"+5", 5},
                                           IntCase{" 4 ", 4}, IntCase{"\"12\"", 12},
                                           IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                                           IntCase{"abc", 77}, IntCase{"42abc", 77}, IntCase{"", 77},
                                           IntCase{"-", 77}, IntCase{"4 2", 77}, IntCase{"2147483648", 77},
                                           IntCase{"99999999999999999999", 77}));

TEST(ProfileStoreTest, FailedWritesReportFailureAndChangeNothing) {
    const ScratchProfileStore store;
    ASSERT_TRUE(kv::WriteProfileString(u"S", u"K", u"kept"));
    EXPECT_FALSE(kv::WriteProfileString(u"S", u"K", u"two\nlines"));
    EXPECT_EQ(kv::GetProfileString(u"S", u"K", u""), u"kept");

    ScratchDir dir;
    kv::test::WriteBytes(dir.File("file"), "not a folder");
    const ScopedEnv config("XDG_CONFIG_HOME", dir.File("file"));
    EXPECT_FALSE(kv::WriteProfileInt(u"S", u"K", 1));
    EXPECT_EQ(kv::GetProfileInt(u"S", u"K", 5), 5);
}

}  // namespace
