// The per-user profile store: where the program keeps what it would keep in the user's registry.
//
// One INI file, $XDG_CONFIG_HOME/Korvandel/Korvandel.ini ($HOME/.config in place of an unset, empty or
// relative XDG_CONFIG_HOME), with one section per registry key and one entry per named value. Integers
// are stored as decimal text. Values are not cut at any length, and every write replaces the file
// atomically (IniFile::Save).
//
// The location is worked out afresh at every call, so tests point the store at a temporary folder by
// setting XDG_CONFIG_HOME; nothing else redirects it.
#pragma once

#include <string>

#include "platform/Text.h"

namespace kv {

// The store's file; empty when no home folder can be found (reads then give defaults, writes fail).
std::string ProfileStorePath();

// The stored text, or `defaultValue` when the store, the section or the value is missing.
Text GetProfileString(TextView section, TextView key, TextView defaultValue);

// The stored number, or `defaultValue` when it is missing or is not a whole decimal number of the int
// range (as a registry value of the wrong type reads as missing).
int GetProfileInt(TextView section, TextView key, int defaultValue);

// Whether the value is now in the store. Fails, leaving the store as it was, when its folder or file
// cannot be written, when the existing file cannot be read, or for a value the file cannot hold (see
// IniFile::Set).
bool WriteProfileString(TextView section, TextView key, TextView value);
bool WriteProfileInt(TextView section, TextView key, int value);

}  // namespace kv
