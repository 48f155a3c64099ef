// A file that replaces another one only once all of it is safely on disk.
#pragma once

#include <memory>

#include "platform/File.h"
#include "platform/Text.h"

// Everything is written to a new file next to the final path (same folder, so that the last step is
// a rename within one file system). Commit forces the data onto the disk and then renames the new
// file over the final path in one step; until then, and whatever fails on the way, a file already at
// the final path keeps its old contents. A replaced file's permission bits carry over.
class CReplacingFile {
public:
    // Creates the new file; raises a FileError when the folder does not take it.
    explicit CReplacingFile(const Text& path);
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;
    // Removes the new file unless it was committed.
    ~CReplacingFile();

    // The new file to write to. Its errors name the new file, not the final path.
    CFile& GetFile() { return *file_; }

    // Flushes and closes the new file and puts it in place; raises a FileError on any failure, after
    // which the final path is as it was.
    void Commit();

private:
    Text path_;
    Text temporaryPath_;
    std::unique_ptr<CFile> file_;
    bool committed_ = false;
};
