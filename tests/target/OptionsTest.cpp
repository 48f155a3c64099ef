#include "target/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/ScratchDir.h"

using kv::test::ScratchProfileStore;

namespace {

TEST(OptionsTest, IsACreatableSerialClassDerivedFromTheProfile) {
    EXPECT_STREQ(RUNTIME_CLASS(COptions)->className, "COptions");
    EXPECT_EQ(RUNTIME_CLASS(COptions)->schema, 1u);
    const std::unique_ptr<CObject> object(RUNTIME_CLASS(COptions)->create());
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(COptions)));
    EXPECT_NE(dynamic_cast<CProfile*>(object.get()), nullptr);
}

TEST(OptionsTest, FirstRunHasTheDefaultsAndExitCreatesAllThreeValues) {
    const ScratchProfileStore store;
    COptions options;
    options.Load();
    EXPECT_EQ(options.GetTargetInterface(), 0);
    EXPECT_EQ(options.GetColumnWidthCondition(), 150);
    EXPECT_EQ(options.GetDocumentDirectory(), u"");
    EXPECT_FALSE(std::filesystem::exists(store.StoreFile()));

    options.Save();
    EXPECT_EQ(store.ReadStore(),
              "[Target]\nCom=0\n\n[Layout]\nColumnWidthCondition=150\n\n[DocumentDirectory]\nFile=\n");
}

TEST(OptionsTest, SaveAndLoadRoundTrip) {
    const ScratchProfileStore store;
    COptions saved;
    saved.SetTargetInterface(3);
    saved.SetColumnWidthCondition(220);
    saved.SetDocumentDirectory(u"/home/u/Design files \u00E4/");
    saved.Save();

    COptions loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetTargetInterface(), 3);
    EXPECT_EQ(loaded.GetColumnWidthCondition(), 220);
    EXPECT_EQ(loaded.GetDocumentDirectory(), u"/home/u/Design files \u00E4/");
    EXPECT_FALSE(loaded.IsStoring());
}

struct StoredCase {
    const char* what;
    const char* store;
    int targetInterface;
    int width;
    const char16_t* directory;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.what;
}

class OptionsLoadTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(OptionsLoadTest, TakesWhatTheStoreHoldsWithoutRangeTests) {
    const StoredCase& c = GetParam();
    const ScratchProfileStore store;
    store.WriteStore(c.store);
    COptions options;
    options.SetTargetInterface(1);
    options.Load();
    EXPECT_EQ(options.GetTargetInterface(), c.targetInterface) << c.what;
    EXPECT_EQ(options.GetColumnWidthCondition(), c.width) << c.what;
    EXPECT_EQ(options.GetDocumentDirectory(), c.directory) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsLoadTest,
    ::testing::Values(
        StoredCase{"COM3", "[Target]\nCom=3\n", 3, 150, u""},
        StoredCase{"out of range", "[Target]\nCom=7\n[Layout]\nColumnWidthCondition=-5\n", 7, -5, u""},
        StoredCase{"negative interface", "[Target]\nCom=-1\n", -1, 150, u""},
        StoredCase{"not a number keeps the field", "[Target]\nCom=abc\n", 1, 150, u""},
        StoredCase{"names without case", "[target]\ncom=2\n[documentdirectory]\nfile=/d/\n", 2, 150, u"/d/"},
        StoredCase{"other sections only", "[Ports]\nCOM1=/dev/ttyUSB0\n", 1, 150, u""},
        StoredCase{"garbage", "\x01\xFF\xFE garbage [[[ ===", 1, 150, u""}));

TEST(OptionsTest, ExchangeReportsAFailedSave) {
    const ScratchProfileStore store;
    COptions options;
    options.SetDocumentDirectory(u"two\nlines");
    options.SetStoring(true);
    EXPECT_FALSE(options.Exchange());
    // The values before the failed one were still written.
    EXPECT_EQ(store.ReadStore(), "[Target]\nCom=0\n\n[Layout]\nColumnWidthCondition=150\n");
}

TEST(OptionsTest, JoinsTheDocumentFolderWithANameWhetherOrNotItEndsWithASeparator) {
    const struct {
        const char16_t* folder;
        const char16_t* joined;
    } cases[] = {
        {u"", u"*.kvd"},
        {u"/", u"/*.kvd"},
        {u"/home/u/designs/", u"/home/u/designs/*.kvd"},
        {u"/home/u/designs", u"/home/u/designs/*.kvd"},
        {u"designs", u"designs/*.kvd"},
    };
    COptions options;
    for (const auto& c : cases) {
        options.SetDocumentDirectory(c.folder);
        EXPECT_EQ(options.InDocumentDirectory(u"*.kvd"), c.joined) << kv::ToUtf8(c.folder);
    }
}

TEST(OptionsTest, OneProcessWideObject) {
    EXPECT_EQ(&GetOptions(), &GetOptions());
}

}  // namespace
