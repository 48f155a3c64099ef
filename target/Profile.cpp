#include "target/Profile.h"

#include "platform/IniFile.h"
#include "platform/ProfileStore.h"
#include "res/Strings.h"

KV_IMPLEMENT_SERIAL(CProfile, 1)

namespace {

bool MakeName(unsigned id, int index, Text& name) {
    const bool found = LoadString(id, name);
    if (index >= 0)
        name += kv::FormatInt(index);
    return found;
}

}  // namespace

CProfile::FileSnapshot::FileSnapshot(CProfile& profile) : profile_(profile) {
    kv::IniFile file;
    file.Load(kv::EncodeFileName(profile.path_));
    profile.snapshot_ = std::make_shared<const kv::IniLookup>(file);
}

bool CProfile::MakeNames(unsigned sectionId, unsigned keyId, int sectionIndex, int keyIndex, Text& section,
                         Text& key) const {
    const bool sectionFound = MakeName(sectionId, sectionIndex, section);
    const bool keyFound = MakeName(keyId, keyIndex, key);
    return sectionFound && keyFound;
}

bool CProfile::ProfileString(unsigned sectionId, unsigned keyId, Text& value, int sectionIndex,
                             int keyIndex) {
    Text section;
    Text key;
    bool result = MakeNames(sectionId, keyId, sectionIndex, keyIndex, section, key);
    if (!path_.empty()) {
        const std::string path = kv::EncodeFileName(path_);
        if (storing_) {
            // A failed INI write is reported like every other failure.
            result = kv::WritePrivateProfileString(path, section, key, value) && result;
        } else if (snapshot_) {
            value = snapshot_->Read(section, key, value);
        } else {
            value = kv::ReadPrivateProfileString(path, section, key, value);
        }
    } else if (storing_) {
        result = kv::WriteProfileString(section, key, value);
    } else {
        value = kv::GetProfileString(section, key, value);
    }
    return result;
}

bool CProfile::ProfileInt(unsigned sectionId, unsigned keyId, int& value, int sectionIndex, int keyIndex) {
    Text section;
    Text key;
    bool result = MakeNames(sectionId, keyId, sectionIndex, keyIndex, section, key);
    if (!path_.empty()) {
        Text text = kv::FormatInt(value);
        result = ProfileString(sectionId, keyId, text, sectionIndex, keyIndex) && result;
        if (!storing_ && result) {
            const std::optional<int> number = kv::ScanInt(text);
            if (number) {
                value = *number;
            } else {
                result = false;
            }
        }
    } else if (storing_) {
        result = kv::WriteProfileInt(section, key, value);
    } else {
        value = kv::GetProfileInt(section, key, value);
    }
    return result;
}
