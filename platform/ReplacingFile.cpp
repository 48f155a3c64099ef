#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/FileErrors.h"

using kv::FileError;

namespace {

// Another writer may be saving next to the same file; a name already taken is simply skipped.
constexpr int kNameAttempts = 100;

std::atomic<unsigned> nameCounter{0};

Text TemporaryName(const Text& path) {
    return path + u".~" + kv::FormatInt(static_cast<long long>(::getpid())) + u"-" +
           kv::FormatInt(static_cast<long long>(nameCounter++)) + u".tmp";
}

Text FolderOf(const Text& path) {
    const auto slash = path.rfind(u'/');
    if (slash == Text::npos)
        return u".";
    return slash == 0 ? Text(u"/") : path.substr(0, slash);
}

// The rename itself is only durable once the folder is on disk too; a folder that cannot be synced
// (some file systems refuse) leaves the rename to the system's next flush.
void SyncFolder(const Text& path) {
    const int fd = ::open(kv::ToUtf8(FolderOf(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CReplacingFile::CReplacingFile(const Text& path) : path_(path) {
    for (int attempt = 0; !file_; ++attempt) {
        temporaryPath_ = TemporaryName(path);
        try {
            file_ = std::make_unique<CFile>(temporaryPath_, CFile::OpenMode::CreateNew);
        } catch (const FileError& error) {
            if (error.GetOsError() != EEXIST || attempt + 1 >= kNameAttempts)
                throw FileError(error.GetKind(), path_, error.GetOsError());
        }
    }
}

CReplacingFile::~CReplacingFile() {
    if (!committed_) {
        file_.reset();
        ::unlink(kv::ToUtf8(temporaryPath_).c_str());
    }
}

void CReplacingFile::Commit() {
    try {
        struct stat old {};
        if (::stat(kv::ToUtf8(path_).c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::chmod(kv::ToUtf8(temporaryPath_).c_str(), old.st_mode & 07777);
        file_->Flush();
        file_->Close();
    } catch (const FileError& error) {
        throw FileError(error.GetKind(), path_, error.GetOsError());
    }
    if (::rename(kv::ToUtf8(temporaryPath_).c_str(), kv::ToUtf8(path_).c_str()) != 0) {
        const int osError = errno;
        throw FileError(FileError::KindOfErrno(osError, FileError::Kind::WriteFailed), path_, osError);
    }
    committed_ = true;
    SyncFolder(path_);
}
