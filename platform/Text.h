// Text handling shared by the whole program.
//
// Model text is UTF-16 so that strings of a design file round-trip unit for unit, lone surrogates
// included. Conversion to UTF-8 happens only where text leaves the program (paths, INI files, C export,
// the GUI's QString conversion goes through UTF-16 directly).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

using Text = std::u16string;
using TextView = std::u16string_view;

namespace kv {

// Case-free comparison as the program uses it everywhere ("ignoring case"): simple folding of ASCII
// and Latin-1 letters; every other unit compares exactly.
char16_t FoldCase(char16_t c);
bool EqualNoCase(TextView a, TextView b);

// The text with every blank (U+0020 only; tabs and other white space stay) removed.
Text RemoveBlanks(TextView text);

// Replaces every occurrence of `from` by `to`, scanning left to right without rescanning what was
// inserted; an empty `from` replaces nothing.
Text ReplaceAll(TextView text, TextView from, TextView to);

// "%d" formatting of an int.
Text FormatInt(long long value);

// A format of the string table with its "%d" placeholders filled, in order, by the numbers; a
// placeholder left without a number stays as it is.
Text FormatNumbers(TextView format, std::initializer_list<long long> numbers);

// "%d" scanning: leading white space skipped, an optional sign, at least one decimal digit; whatever
// follows the digits is ignored. No conversion, or a number outside the int range, gives nullopt.
std::optional<int> ScanInt(TextView text);

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes become U+FFFD; lone surrogates become U+FFFD in UTF-8.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);
bool IsValidUtf8(std::string_view bytes);

// File names (and the command line, and environment values that hold paths) are bytes on Linux, not
// necessarily UTF-8. They enter the model's text decoded as UTF-8, where every byte that does not
// decode stands for itself as a lone low surrogate U+DC80..U+DCFF, which no valid UTF-8 can produce;
// they leave it encoded back to exactly those bytes. Every path crosses the file system's edge through
// these two, never through the UTF-8 pair above.
Text DecodeFileName(std::string_view bytes);
std::string EncodeFileName(TextView name);

// The text as a person should see it: every unpaired surrogate (an undecodable byte of a file name,
// or half a pair in a design's string) shows as U+FFFD, which every font and toolkit draws.
Text ForDisplay(TextView text);

// The 8-bit code page of the program (Windows-1252). Characters it lacks become '?'.
Text FromCp1252(std::string_view bytes);
std::string ToCp1252(TextView text);

// Convenience for literals in tests and code: ASCII/UTF-8 to Text.
inline Text T(std::string_view utf8) {
    return FromUtf8(utf8);
}

}  // namespace kv
