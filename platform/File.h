// A regular file opened for reading or writing through POSIX calls; every failure raises a FileError.
// Anything else at the path (a folder, a named pipe, a device) is refused at once, so that nobody waits
// on a pipe without a writer or reads a device that never ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Text.h"

class CFile {
public:
    enum class OpenMode {
        Read,       // an existing file, read only
        CreateNew,  // a new file that must not exist yet, write only
        Overwrite,  // an existing file, written in place from its start, write only
    };

    CFile(const Text& path, OpenMode mode);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes a file still open without reporting errors: an error unwound whoever used it.
    ~CFile();

    const Text& GetFilePath() const { return path_; }
    std::uint64_t GetLength() const;
    std::uint64_t GetPosition() const;
    void Seek(std::uint64_t position);

    // Reads up to `count` bytes; fewer only at the end of the file.
    std::size_t Read(void* buffer, std::size_t count);
    // Writes all `count` bytes.
    void Write(const void* data, std::size_t count);
    // Cuts the file, or extends it with zeros, to `length` bytes.
    void SetLength(std::uint64_t length);
    // Has the disk set aside room for the first `length` bytes, extending the file with zeros where it
    // is shorter; the bytes already there stay. False, changing nothing, where the file system cannot
    // set room aside; a FileError when it has none (the file may then be longer than it was).
    bool Reserve(std::uint64_t length);
    // Forces everything written so far onto the disk.
    void Flush();
    // Closes the file; errors the system reports only now (deferred writes) are raised.
    void Close();

private:
    void RequireRegularFile();
    [[noreturn]] void Fail(int osError) const;

    Text path_;
    bool writing_;
    int fd_ = -1;
};
