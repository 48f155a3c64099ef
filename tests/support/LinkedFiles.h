// Files reached through symbolic and hard links, and files the user may not write: the arrangements
// that every writer of a user's file must handle alike.
#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace kv::test {

// What a writer finds at "design.kvd" in a scratch folder, and where its new contents must show.
struct LinkedFile {
    const char* name;
    std::function<void(const ScratchDir&)> make;
    // The names (relative to the scratch folder) that read the new contents afterwards.
    std::vector<std::string> newContentsAt;
    // The names that are still symbolic links afterwards.
    std::vector<std::string> linksAt;
    // The folder of the file really written, where the new file must be made.
    std::string targetFolder;
};

inline void PrintTo(const LinkedFile& arrangement, std::ostream* os) {
    *os << arrangement.name;
}

// Longer than anything written over it, so that a copy in place must also cut the file.
inline const std::string kOldContents = "the old contents, longer than the new ones";

inline void MakeOldFile(const ScratchDir& dir, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    WriteBytes(dir.File(name), kOldContents);
}

inline std::vector<LinkedFile> LinkedFiles() {
    return {
        {"SymbolicLink",
         [](const ScratchDir& dir) {
             MakeOldFile(dir, "other/real.kvd");
             std::filesystem::create_symlink(dir.File("other/real.kvd"), dir.File("design.kvd"));
         },
         {"design.kvd", "other/real.kvd"},
         {"design.kvd"},
         "other"},
        {"ChainOfRelativeLinks",
         [](const ScratchDir& dir) {
             MakeOldFile(dir, "other/real.kvd");
             std::filesystem::create_symlink("other/real.kvd", dir.File("hop.kvd"));
             std::filesystem::create_symlink("hop.kvd", dir.File("design.kvd"));
         },
         {"design.kvd", "hop.kvd", "other/real.kvd"},
         {"design.kvd", "hop.kvd"},
         "other"},
        {"DanglingLink",
         [](const ScratchDir& dir) {
             std::filesystem::create_directories(dir.File("other"));
             std::filesystem::create_symlink("other/new.kvd", dir.File("design.kvd"));
         },
         {"design.kvd", "other/new.kvd"},
         {"design.kvd"},
         "other"},
        {"HardLink",
         [](const ScratchDir& dir) {
             MakeOldFile(dir, "design.kvd");
             std::filesystem::create_directories(dir.File("other"));
             std::filesystem::create_hard_link(dir.File("design.kvd"), dir.File("other/alias.kvd"));
         },
         {"design.kvd", "other/alias.kvd"},
         {},
         ""},
        {"LinkToAHardLinkedFile",
         [](const ScratchDir& dir) {
             MakeOldFile(dir, "other/real.kvd");
             std::filesystem::create_hard_link(dir.File("other/real.kvd"), dir.File("alias.kvd"));
             std::filesystem::create_symlink(dir.File("other/real.kvd"), dir.File("design.kvd"));
         },
         {"design.kvd", "alias.kvd", "other/real.kvd"},
         {"design.kvd"},
         "other"},
    };
}

inline bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Every file and link below the folder, at any depth.
inline std::size_t EntriesBelow(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(folder)) ++count;
    return count;
}

// The superuser may write any file whatever its permission bits. For the life of this object the
// calling thread gives up that privilege (capabilities belong to a thread), so that a file without
// write permission is refused to it as to anyone; for other users nothing changes.
class PermissionBitsApply {
public:
    PermissionBitsApply() {
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3] = {};
        ::syscall(SYS_capget, &header_, saved_);
        std::copy(std::begin(saved_), std::end(saved_), std::begin(reduced));
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &header_, reduced);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;
    ~PermissionBitsApply() { ::syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace kv::test
