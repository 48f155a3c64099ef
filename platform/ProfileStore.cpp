#include "platform/ProfileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/IniFile.h"

namespace kv {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    const std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return "";
    }
    return found->pw_dir;
}

std::string ConfigFolder() {
    // XDG base directory rules ignore a relative path in these variables.
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    if (configHome.starts_with('/'))
        return configHome;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.config";
}

bool IsDecimal(TextView text) {
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

}  // namespace

std::string ProfileStorePath() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/Korvandel/Korvandel.ini";
}

Text GetProfileString(TextView section, TextView key, TextView defaultValue) {
    IniFile store;
    store.Load(ProfileStorePath());
    return store.Find(section, key).value_or(Text(defaultValue));
}

int GetProfileInt(TextView section, TextView key, int defaultValue) {
    IniFile store;
    store.Load(ProfileStorePath());
    const std::optional<Text> text = store.Find(section, key);
    if (!text || !IsDecimal(*text))
        return defaultValue;
    return ScanInt(*text).value_or(defaultValue);
}

bool WriteProfileString(TextView section, TextView key, TextView value) {
    const std::string path = ProfileStorePath();
    if (path.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return false;
    return WritePrivateProfileString(path, section, key, value);
}

bool WriteProfileInt(TextView section, TextView key, int value) {
    return WriteProfileString(section, key, FormatInt(value));
}

}  // namespace kv
