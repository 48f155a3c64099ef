// INI text files read and written with the conventions of the Windows private profile functions, so that
// a target library file written for those reads the same here.
//
// Conventions: a line "[name]" opens a section; a line "key=value" inside a section is an entry. Section
// and key names match without case (kv::EqualNoCase) and are trimmed of blanks and tabs, as are values;
// one pair of enclosing quotes (" or ') is then removed from a value. The first matching section and, in
// it, the first matching key win. Lines end in CR, LF or CRLF; a line without "=" is no entry, and a NUL
// ends a value where the platform's C string would have ended it. No comment syntax exists beyond that:
// a line starting with ";" is an entry whose name nobody asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Text.h"

namespace kv {

// Files above this size read as unreadable: a library or options file is a few kilobytes, and the bound
// keeps a damaged or hostile file from costing time and memory.
inline constexpr std::uintmax_t kMaxIniFileSize = 16u * 1024u * 1024u;

// The longest value a private-profile read gives back: the platform's buffer of 256 units less its end
// mark.
inline constexpr std::size_t kMaxProfileValueLength = 255;

// The text of an INI file from its bytes: UTF-16 (LE or BE) or UTF-8 after a byte order mark; without
// one, UTF-8 when the bytes are valid UTF-8 and the 8-bit code page (Windows-1252) otherwise.
Text DecodeIniBytes(std::string_view bytes);

class IniFile {
public:
    enum class Status { kRead, kMissing, kUnreadable };

    IniFile() = default;
    explicit IniFile(Text text) : text_(std::move(text)) {}

    // Replaces the content by the file's. A missing file, one that cannot be read (a folder, a device,
    // no permission) and one larger than kMaxIniFileSize leave the content empty.
    Status Load(const std::string& path);

    // Writes the content as UTF-8 without touching the old file until the new one is complete: a
    // temporary file in the same folder, flushed to disk, then renamed over the old one. A symbolic
    // link is followed, and an existing file keeps its permissions. False when any step fails; the old
    // file is then as it was.
    bool Save(const std::string& path) const;

    // The value of the first entry `key` in the first section `section`; nullopt when there is none.
    std::optional<Text> Find(TextView section, TextView key) const;

    // Replaces the first entry `key` of the first section `section`, else adds the entry at the end of
    // that section, else adds the section at the end. Every other line stays as it was. A value with
    // blanks or tabs at either end, or enclosed in quotes, is written in quotes so that it reads back
    // unchanged. False, and nothing changed, for what cannot read back as written: a line break or NUL
    // anywhere, a name with blanks or tabs at either end, "]" in a section name, "=" in a key or a key
    // starting with "[".
    bool Set(TextView section, TextView key, TextView value);

    const Text& GetText() const { return text_; }

private:
    Text text_;
};

// The private-profile read: the value, or `defaultValue` when the file, the section or the key is
// missing; either cut to kMaxProfileValueLength units (never between the two halves of a surrogate
// pair).
Text ReadPrivateProfileString(const std::string& path, TextView section, TextView key, TextView defaultValue);

// The entries of an INI file indexed by name, for a reader of many keys: Read answers as
// ReadPrivateProfileString does for the file as it was when the index was made, at the cost of one
// pass over the file rather than one per key.
class IniLookup {
public:
    explicit IniLookup(const IniFile& file);

    Text Read(TextView section, TextView key, TextView defaultValue) const;

private:
    // Folded section name, folded key name, value: only the first section of a name and, in it, the
    // first entry of a name.
    std::unordered_map<Text, std::unordered_map<Text, Text>> sections_;
};

// The private-profile write through IniFile::Set and IniFile::Save; a missing file is created. A file
// that exists but cannot be read is left alone and the write fails: rewriting it would lose its entries.
bool WritePrivateProfileString(const std::string& path, TextView section, TextView key, TextView value);

}  // namespace kv
