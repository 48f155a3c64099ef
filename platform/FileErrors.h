// The exceptions of file access and of the design file's archive.
//
// Both carry the path of the file they concern, so that whoever catches them can tell the user which
// file failed without having to remember it.
#pragma once

#include <stdexcept>

#include "platform/Text.h"

namespace kv {

// Opening, reading, writing or closing a file failed.
class FileError : public std::runtime_error {
public:
    enum class Kind { Generic, NotFound, AccessDenied, ReadFailed, WriteFailed };

    FileError(Kind kind, Text path, int osError = 0, Text keptCopy = {});

    // The kind that fits the errno of a failed system call; `otherwise` for every errno that says
    // nothing about the file itself (a read or write error, no more file handles, ...).
    static Kind KindOfErrno(int osError, Kind otherwise);

    Kind GetKind() const { return kind_; }
    const Text& GetPath() const { return path_; }
    // The errno value of the failed call, 0 when there was none.
    int GetOsError() const { return osError_; }
    // The file that holds the complete new contents when a write failed part way through the file it
    // rewrote, which is then neither old nor new; empty when nothing was kept.
    const Text& GetKeptCopy() const { return keptCopy_; }
    // The same error told of `path`: a writer names the file the user chose, not one it made on the way.
    FileError NamingPath(Text path) const;
    // The text for the user, naming the file, and the kept copy on a line of its own.
    Text Report() const;

private:
    Kind kind_;
    Text path_;
    int osError_;
    Text keptCopy_;
};

// The text for the user when the file they chose could not be written, with the kept copy, if any,
// on a line of its own.
Text WriteErrorReport(const Text& path, const Text& keptCopy);

// A design file is damaged: its bytes do not form a valid archive.
class ArchiveError : public std::runtime_error {
public:
    enum class Kind { Generic, EndOfFile, BadIndex, BadClass };

    ArchiveError(Kind kind, Text path);

    Kind GetKind() const { return kind_; }
    const Text& GetPath() const { return path_; }
    // The text for the user, naming the file.
    Text Report() const;

private:
    Kind kind_;
    Text path_;
};

}  // namespace kv
