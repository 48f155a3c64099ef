#include "platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileErrors.h"

using kv::FileError;

namespace {

int OpenFlags(CFile::OpenMode mode) {
    switch (mode) {
        case CFile::OpenMode::CreateNew:
            return O_WRONLY | O_CREAT | O_EXCL;
        case CFile::OpenMode::Overwrite:
            return O_WRONLY;
        case CFile::OpenMode::Read:
            break;
    }
    return O_RDONLY;
}

}  // namespace

// Opened without blocking: a named pipe would otherwise hold the program until someone opens its
// other end. A regular file behaves the same either way.
CFile::CFile(const Text& path, OpenMode mode) : path_(path), writing_(mode != OpenMode::Read) {
    const int flags = OpenFlags(mode);
    do {
        fd_ = ::open(kv::EncodeFileName(path).c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        Fail(errno);
    }
    RequireRegularFile();
}

// Something that is there but is no file to read or write counts as no file at all; a folder keeps
// the system's own answer.
void CFile::RequireRegularFile() {
    struct stat info {};
    const bool known = ::fstat(fd_, &info) == 0;
    const int osError = known ? 0 : errno;
    if (known && S_ISREG(info.st_mode))
        return;
    ::close(fd_);
    fd_ = -1;
    if (!known)
        Fail(osError);
    if (S_ISDIR(info.st_mode))
        Fail(EISDIR);
    throw FileError(FileError::Kind::NotFound, path_);
}

CFile::~CFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void CFile::Fail(int osError) const {
    const auto otherwise = writing_ ? FileError::Kind::WriteFailed : FileError::Kind::ReadFailed;
    throw FileError(FileError::KindOfErrno(osError, otherwise), path_, osError);
}

std::uint64_t CFile::GetLength() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        Fail(errno);
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::uint64_t CFile::GetPosition() const {
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) {
        Fail(errno);
    }
    return static_cast<std::uint64_t>(position);
}

void CFile::Seek(std::uint64_t position) {
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        Fail(errno);
    }
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd_, bytes + done, count - done);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void CFile::Write(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(fd_, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        done += static_cast<std::size_t>(put);
    }
}

void CFile::SetLength(std::uint64_t length) {
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        Fail(errno);
    }
}

bool CFile::Reserve(std::uint64_t length) {
    if (length == 0) {
        return true;
    }
    int result = 0;
    do {
        result = ::fallocate(fd_, 0, 0, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return true;
    }
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
        return false;
    }
    Fail(errno);
}

void CFile::Flush() {
    if (::fsync(fd_) != 0) {
        Fail(errno);
    }
}

void CFile::Close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        Fail(errno);
    }
}
