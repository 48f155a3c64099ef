#include "target/Profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "res/Strings.h"
#include "support/ScratchDir.h"

using kv::T;
using kv::test::ReadBytes;
using kv::test::ScopedEnv;
using kv::test::ScratchDir;
using kv::test::ScratchProfileStore;
using kv::test::WriteBytes;

namespace {

constexpr unsigned kUnknownId = 99999;

TEST(ProfileTest, IsACreatableSerialClassThatStartsReading) {
    EXPECT_STREQ(RUNTIME_CLASS(CProfile)->className, "CProfile");
    EXPECT_EQ(RUNTIME_CLASS(CProfile)->schema, 1u);
    const std::unique_ptr<CObject> object(RUNTIME_CLASS(CProfile)->create());
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CProfile)));
    CProfile profile;
    EXPECT_FALSE(profile.IsStoring());
    profile.SetStoring(true);
    EXPECT_TRUE(profile.IsStoring());
}

struct NamesCase {
    unsigned sectionId;
    int sectionIndex;
    unsigned keyId;
    int keyIndex;
    const char* section;
    const char* key;
    bool found;
};

void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.section << '/' << c.key;
}

class ProfileNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(ProfileNamesTest, AppendsDecimalIndicesWithoutSeparator) {
    const NamesCase& c = GetParam();
    Text section = u"stale";
    Text key = u"stale";
    EXPECT_EQ(CProfile().MakeNames(c.sectionId, c.keyId, c.sectionIndex, c.keyIndex, section, key), c.found);
    EXPECT_EQ(section, T(c.section));
    EXPECT_EQ(key, T(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileNamesTest,
    ::testing::Values(NamesCase{IDS_LIB_WORLD_IN, 2, IDS_LIB_NAME, -1, "WorldIn2", "Name", true},
                      NamesCase{IDS_LIB_VARIABLE, -1, IDS_LIB_METHOD_ID, 0, "Variable", "MethodID0", true},
                      NamesCase{IDS_LIB_WORLD_OUT, 12, IDS_LIB_METHOD_FORMAT, 12, "WorldOut12",
                                "MethodFormat12", true},
                      NamesCase{IDS_SECTION_TARGET, -7, IDS_KEY_COM, -1, "Target", "Com", true},
                      NamesCase{kUnknownId, 3, IDS_LIB_NAME, -1, "3", "Name", false},
                      NamesCase{IDS_LIB_TARGET, -1, kUnknownId, -1, "Target", "", false}));

// A profile reading or writing one INI file in a scratch folder.
class ProfileIniTest : public ::testing::Test {
protected:
    ProfileIniTest() { profile_.SetPath(T(path_)); }

    void WriteFile(const std::string& text) const { WriteBytes(path_, text); }

    ScratchDir dir_;
    const std::string path_ = dir_.File("Demo.kvtlib");
    CProfile profile_;
};

struct StringCase {
    const char* what;
    std::optional<std::string> line;
    const char* initial;
    std::string expected;
    bool result;
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.what;
}

class ProfileIniStringTest : public ProfileIniTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(ProfileIniStringTest, ReadsAsThePrivateProfileDoes) {
    const StringCase& c = GetParam();
    WriteFile("[Target]\nMemoryModel=0\n" + c.line.value_or("") + "\n");
    Text value = T(c.initial);
    EXPECT_EQ(profile_.ProfileString(IDS_LIB_TARGET, IDS_LIB_TARGET_NAME, value), c.result) << c.what;
    EXPECT_EQ(value, T(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileIniStringTest,
    ::testing::Values(
        StringCase{"present", "TargetName=Demo controller", "x", "Demo controller", true},
        StringCase{"missing key keeps the value", std::nullopt, "~~Magic~~51~~", "~~Magic~~51~~", true},
        StringCase{"empty value", "TargetName=", "x", "", true},
        StringCase{"300 characters", "TargetName=" + std::string(300, 'n'), "", std::string(255, 'n'), true},
        StringCase{"quoted", "targetname = \" Demo \"", "", " Demo ", true}));

struct IntCase {
    std::optional<const char*> text;
    int expected;
    bool result;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text.value_or("(missing)") << '"';
}

class ProfileIniIntTest : public ProfileIniTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIniIntTest, ScansLikePercentD) {
    const IntCase& c = GetParam();
    WriteFile(c.text ? std::string("[Target]\nProgSize=") + *c.text + "\n" : "[Target]\nHeapSize=1\n");
    int value = 99;
    EXPECT_EQ(profile_.ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, value), c.result)
        << c.text.value_or("missing");
    EXPECT_EQ(value, c.expected) << c.text.value_or("missing");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileIniIntTest,
    ::testing::Values(IntCase{"  42", 42, true}, IntCase{"-7", -7, true}, IntCase{"42abc", 42, true},
                      IntCase{"3 ; comment", 3, true}, IntCase{"+5", 5, true}, IntCase{"\"12\"", 12, true},
                      IntCase{"2147483647", INT_MAX, true}, IntCase{"-2147483648", INT_MIN, true},
                      IntCase{"abc", 99, false}, IntCase{"", 99, false}, IntCase{"- 4", 99, false},
                      IntCase{"2147483648", 99, false}, IntCase{"99999999999", 99, false},
                      IntCase{std::nullopt, 99, true}));

TEST_F(ProfileIniTest, MissingFileLeavesValuesWithTrue) {
    Text name = u"~~Magic~~51~~";
    int size = 5;
    EXPECT_TRUE(profile_.ProfileString(IDS_LIB_TARGET, IDS_LIB_TARGET_NAME, name));
    EXPECT_TRUE(profile_.ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, size));
    EXPECT_EQ(name, u"~~Magic~~51~~");
    EXPECT_EQ(size, 5);
}

// A reader of many keys reads the file once; until it lets go, changes to the file are not seen.
TEST_F(ProfileIniTest, ASnapshotReadsTheFileAsItWasWhenTaken) {
    struct SnapshotProfile : CProfile {
        using CProfile::FileSnapshot;
    };
    SnapshotProfile profile;
    profile.SetPath(T(path_));
    WriteFile("[Target]\nProgSize=1\nTargetName=" + std::string(300, 'n') + "\n");
    int size = 0;
    Text name;
    {
        const SnapshotProfile::FileSnapshot snapshot(profile);
        WriteFile("[Target]\nProgSize=2\n");
        EXPECT_TRUE(profile.ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, size));
        EXPECT_TRUE(profile.ProfileString(IDS_LIB_TARGET, IDS_LIB_TARGET_NAME, name));
        EXPECT_EQ(size, 1);
        EXPECT_EQ(name, Text(255, u'n'));
    }
    EXPECT_TRUE(profile.ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, size));
    EXPECT_EQ(size, 2);
}

TEST_F(ProfileIniTest, NumberedSectionsAndKeys) {
    WriteFile("[WorldOut0]\nMethodID1=4\n[WorldOut1]\nMethodID1=5\nMethodFormat1== Arg0\n");
    int id = 0;
    Text format;
    EXPECT_TRUE(profile_.ProfileInt(IDS_LIB_WORLD_OUT, IDS_LIB_METHOD_ID, id, 1, 1));
    EXPECT_TRUE(profile_.ProfileString(IDS_LIB_WORLD_OUT, IDS_LIB_METHOD_FORMAT, format, 1, 1));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(format, u"= Arg0");
}

TEST_F(ProfileIniTest, UnknownIdsReportFalse) {
    WriteFile("[Target]\n=7\n");
    Text text = u"x";
    EXPECT_FALSE(profile_.ProfileString(IDS_LIB_TARGET, kUnknownId, text));
    EXPECT_EQ(text, u"7");  // the read still happens, under the empty name
    int number = 99;
    EXPECT_FALSE(profile_.ProfileInt(IDS_LIB_TARGET, kUnknownId, number));
    EXPECT_EQ(number, 99);
}

TEST_F(ProfileIniTest, StoringWritesTheFileAndReportsFailures) {
    profile_.SetStoring(true);
    Text name = u"Demo";
    int size = -7;
    EXPECT_TRUE(profile_.ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, size));
    EXPECT_TRUE(profile_.ProfileString(IDS_LIB_TARGET, IDS_LIB_TARGET_NAME, name));
    EXPECT_FALSE(profile_.ProfileString(kUnknownId, IDS_LIB_NAME, name, 3));
    EXPECT_EQ(ReadBytes(path_), "[Target]\nProgSize=-7\nTargetName=Demo\n\n[3]\nName=Demo\n");

    CProfile nowhere;
    nowhere.SetPath(T(dir_.File("missing/folder.ini")));
    nowhere.SetStoring(true);
    EXPECT_FALSE(nowhere.ProfileString(IDS_LIB_TARGET, IDS_LIB_TARGET_NAME, name));
    EXPECT_FALSE(nowhere.ProfileInt(IDS_LIB_TARGET, IDS_LIB_PROG_SIZE, size));
}

TEST(ProfileStoreBranchTest, ReadsKeepMissingValuesWithTrue) {
    const ScratchProfileStore store;
    CProfile profile;
    Text text = u"kept";
    int number = 4;
    EXPECT_TRUE(profile.ProfileString(IDS_SECTION_DOCUMENT_DIRECTORY, IDS_KEY_FILE, text));
    EXPECT_TRUE(profile.ProfileInt(IDS_SECTION_TARGET, IDS_KEY_COM, number));
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(number, 4);
    EXPECT_FALSE(profile.ProfileInt(kUnknownId, IDS_KEY_COM, number));
    EXPECT_EQ(number, 4);
}

TEST(ProfileStoreBranchTest, WritesReportTheWriteAlone) {
    const ScratchProfileStore store;
    CProfile profile;
    profile.SetStoring(true);
    Text text(300, u'd');
    int number = -2;
    EXPECT_TRUE(profile.ProfileString(IDS_SECTION_DOCUMENT_DIRECTORY, IDS_KEY_FILE, text));
    EXPECT_TRUE(profile.ProfileInt(IDS_SECTION_TARGET, IDS_KEY_COM, number));
    EXPECT_TRUE(profile.ProfileInt(kUnknownId, IDS_KEY_COM, number));

    profile.SetStoring(false);
    Text readText;
    int readNumber = 0;
    EXPECT_TRUE(profile.ProfileString(IDS_SECTION_DOCUMENT_DIRECTORY, IDS_KEY_FILE, readText));
    EXPECT_TRUE(profile.ProfileInt(IDS_SECTION_TARGET, IDS_KEY_COM, readNumber));
    EXPECT_EQ(readText, text);
    EXPECT_EQ(readNumber, -2);

    ScratchDir dir;
    WriteBytes(dir.File("file"), "not a folder");
    const ScopedEnv config("XDG_CONFIG_HOME", dir.File("file"));
    profile.SetStoring(true);
    EXPECT_FALSE(profile.ProfileInt(IDS_SECTION_TARGET, IDS_KEY_COM, number));
    EXPECT_FALSE(profile.ProfileString(IDS_SECTION_DOCUMENT_DIRECTORY, IDS_KEY_FILE, text));
}

TEST(ProfileStoreBranchTest, IntegersReadStrictly) {
    const ScratchProfileStore store;
    store.WriteStore("[Target]\nCom=abc\n[Layout]\nColumnWidthCondition=42abc\n");
    CProfile profile;
    int com = 1;
    int width = 150;
    EXPECT_TRUE(profile.ProfileInt(IDS_SECTION_TARGET, IDS_KEY_COM, com));
    EXPECT_TRUE(profile.ProfileInt(IDS_SECTION_LAYOUT, IDS_KEY_COLUMN_WIDTH_CONDITION, width));
    EXPECT_EQ(com, 1);
    EXPECT_EQ(width, 150);
}

}  // namespace
