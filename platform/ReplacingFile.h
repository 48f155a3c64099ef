// A file that replaces another one only once all of it is safely on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/File.h"
#include "platform/FileErrors.h"
#include "platform/Text.h"

// Everything is written to a new file beside the file to replace (same folder, so that the last step
// is a rename within one file system). Commit forces the data onto the disk and then renames the new
// file over the old one in one step; until then, and whatever fails on the way, a file already there
// keeps its old contents. A replaced file's permission bits carry over.
//
// The path names a file as the user sees it, so a symbolic link is followed to the file it names (a
// link that names no file yet gets one) and stays a link. A file with other names (hard links) cannot
// be renamed over without leaving those names on the old contents: once the new file is complete, it
// is copied into the existing file instead. Room for the new length is set aside before the first old
// byte is overwritten, so that a full disk refuses the save while the file is still whole; where the
// file system cannot set room aside, the bytes past the old end are written first, the only ones that
// need new room on a file system that overwrites in place. Should the copy still fail, the file is
// neither old nor new: the new file then stays, and the error names it. A file the user may not write,
// or that is no regular file, is refused before anything is written, as opening it for writing would
// refuse it.
class CReplacingFile {
public:
    // Creates the new file; raises a FileError when the file may not be replaced or the folder does
    // not take the new one.
    explicit CReplacingFile(const Text& path);
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;
    // Removes the new file unless it was put in place or kept.
    ~CReplacingFile();

    // The new file to write to. Its errors name the new file, not the final path.
    CFile& GetFile() { return *file_; }

    // Flushes and closes the new file and puts it in place; raises a FileError on any failure, after
    // which the final path is as it was, unless the copy into a file with other names failed part way:
    // then the new file is kept, and the error names it (FileError::GetKeptCopy).
    void Commit();

private:
    void OpenExisting();
    void CreateTemporary();
    void CopyIntoExisting();
    void ReserveRoom(CFile& source, std::uint64_t newLength);
    void CopyRange(CFile& source, std::uint64_t from, std::uint64_t to);
    void RenameOverExisting();
    [[noreturn]] void Fail(int osError) const;

    Text path_;
    // The file that is really replaced: path_ with every symbolic link followed.
    Text target_;
    Text temporaryPath_;
    std::unique_ptr<CFile> file_;
    // Open only for a file with other names, which is written in place.
    std::unique_ptr<CFile> existing_;
    // The permission bits of a file already there.
    std::optional<unsigned> existingMode_;
    // Until the new file has been put in place, taken away or kept for the user.
    bool removeTemporary_ = true;
};

namespace kv {

// Writes the file at `path` through `write` (given the new file) and puts it in place; every FileError
// on the way names `path`, whichever file it came from.
template <class Writer>
void WriteReplacingFile(const Text& path, Writer&& write) {
    try {
        CReplacingFile file(path);
        write(file.GetFile());
        file.Commit();
    } catch (const FileError& error) {
        throw error.NamingPath(path);
    }
}

}  // namespace kv
