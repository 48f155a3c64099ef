// Access by name to the values of an INI file or of the user's profile store.
#pragma once

#include <memory>

#include "platform/Object.h"
#include "platform/Text.h"

namespace kv {
class IniLookup;
}

// Reads or writes single values, as the mode says, in an INI file (a path is set) or in the per-user
// profile store (empty path). Section and key names come from the string table; an index of 0 or more
// is appended to a name in decimal, so one call pattern serves numbered sections and keys (WorldIn2,
// MethodID0); callers pass -1 for no index.
//
// Reading: the value passed in is the default; whatever the store lacks leaves it as it was. Every
// failure is a false result, never a message: a name id missing from the string table, a write that
// fails, an INI integer that does not scan. Nothing is opened or kept between calls, except the copy of a
// FileSnapshot while it lives.
class CProfile : public CObject {
    KV_DECLARE_SERIAL(CProfile)

public:
    CProfile() = default;

    void SetPath(const Text& path) { path_ = path; }
    void SetStoring(bool storing) { storing_ = storing; }
    bool IsStoring() const { return storing_; }

    // Both names are assigned in every case (a missing text gives an empty name plus the suffix); the
    // result says whether both texts were found.
    bool MakeNames(unsigned sectionId, unsigned keyId, int sectionIndex, int keyIndex, Text& section,
                   Text& key) const;

    // INI file: a read gives at most 255 characters; a missing key gives back the value passed in.
    // Profile store: a write's result is the write's success alone, whether the names were found or not.
    bool ProfileString(unsigned sectionId, unsigned keyId, Text& value, int sectionIndex = -1,
                       int keyIndex = -1);

    // INI file: the number is exchanged as "%d" text. A read of a key that is present but does not
    // start with a number (after blanks and a sign), or whose number lies outside the int range, gives
    // false and leaves the value; a missing key leaves it too, with true. Profile store: as
    // ProfileString.
    bool ProfileInt(unsigned sectionId, unsigned keyId, int& value, int sectionIndex = -1, int keyIndex = -1);

protected:
    // While it lives, INI reads come from one copy of the file at the path, taken when it was made and
    // indexed by name: a reader of many keys pays for one pass over the file instead of one per key,
    // and sees one state of the file throughout.
    class FileSnapshot {
    public:
        explicit FileSnapshot(CProfile& profile);
        FileSnapshot(const FileSnapshot&) = delete;
        FileSnapshot& operator=(const FileSnapshot&) = delete;
        ~FileSnapshot() { profile_.snapshot_.reset(); }

    private:
        CProfile& profile_;
    };

private:
    bool storing_ = false;
    Text path_;
    std::shared_ptr<const kv::IniLookup> snapshot_;
};
