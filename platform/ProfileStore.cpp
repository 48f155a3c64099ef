#include "platform/ProfileStore.h"

#include <filesystem>
#include <system_error>

#include "platform/BaseFolders.h"
#include "platform/IniFile.h"

namespace kv {

namespace {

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
    const std::string folder = UserConfigFolder();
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
