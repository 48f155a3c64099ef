#include "platform/BaseFolders.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/ScratchDir.h"

using kv::test::ScopedEnv;

namespace {

struct BaseFolderCase {
    const char* name;
    const char* variable;
    std::string (*folder)();
    const char* belowHome;
};

void PrintTo(const BaseFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class BaseFolderTest : public ::testing::TestWithParam<BaseFolderCase> {};

// The rules ignore a relative path: taken as it stands it would name a folder below whatever folder
// the program happened to start in.
TEST_P(BaseFolderTest, AnAbsoluteVariableWinsAndAnythingElseFallsBackBelowHome) {
    const ScopedEnv home("HOME", "/home/user");
    {
        const ScopedEnv set(GetParam().variable, "/elsewhere");
        EXPECT_EQ(GetParam().folder(), "/elsewhere");
    }
    for (const std::optional<std::string>& ignored :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative")}) {
        const ScopedEnv set(GetParam().variable, ignored);
        EXPECT_EQ(GetParam().folder(), std::string("/home/user") + GetParam().belowHome)
            << ignored.value_or("unset");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BaseFolderTest,
    ::testing::Values(BaseFolderCase{"Config", "XDG_CONFIG_HOME", kv::UserConfigFolder, "/.config"},
                      BaseFolderCase{"Data", "XDG_DATA_HOME", kv::UserDataFolder, "/.local/share"}),
    [](const ::testing::TestParamInfo<BaseFolderCase>& info) { return info.param.name; });

}  // namespace
