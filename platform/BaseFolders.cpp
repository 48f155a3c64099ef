#include "platform/BaseFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace kv {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $HOME, else the home folder of the user's entry in the password database; empty without either.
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

std::string BaseFolder(const char* variable, const char* belowHome) {
    const std::string folder = Environment(variable);
    if (folder.starts_with('/'))
        return folder;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + belowHome;
}

}  // namespace

std::string UserConfigFolder() {
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserDataFolder() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

}  // namespace kv
