// The user's own folders as the freedesktop base-directory rules name them.
//
// Each is worked out afresh at every call from the environment, so tests point the program elsewhere
// by setting the variables. The rules ignore a variable that is unset, empty or holds a relative
// path: the folder below the home folder ($HOME, else the one of the user's entry in the password
// database) stands in then. The results are the system's bytes.
#pragma once

#include <string>

namespace kv {

// $XDG_CONFIG_HOME, else ~/.config; empty without a home folder.
std::string UserConfigFolder();

// $XDG_DATA_HOME, else ~/.local/share; empty without a home folder.
std::string UserDataFolder();

}  // namespace kv
