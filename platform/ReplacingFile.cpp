#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

using kv::FileError;

namespace {

// Another writer may be saving next to the same file; a name already taken is simply skipped.
constexpr int kNameAttempts = 100;

// The system gives up on a chain of links after as many; so does the save.
constexpr int kMaxLinksFollowed = 40;

constexpr std::size_t kCopyChunk = 64 * 1024;

std::atomic<unsigned> nameCounter{0};

std::string OsName(const Text& path) {
    return kv::EncodeFileName(path);
}

Text TemporaryName(const Text& path) {
    return path + u".~" + kv::FormatInt(static_cast<long long>(::getpid())) + u"-" +
           kv::FormatInt(static_cast<long long>(nameCounter++)) + u".tmp";
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A relative link names its file from the link's own folder.
std::string LinkedPath(const std::string& link, const std::string& contents) {
    if (contents.starts_with('/'))
        return contents;
    const std::string folder = FolderOf(link);
    return folder.ends_with('/') ? folder + contents : folder + "/" + contents;
}

std::string ReadLink(const std::string& link) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The file that a write to `path` changes: the end of any chain of symbolic links, whether or not a
// file is there yet. None for a chain that does not end or a link that cannot be read.
std::optional<std::string> FollowLinks(std::string path) {
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        const std::string contents = ReadLink(path);
        if (contents.empty())
            return std::nullopt;
        path = LinkedPath(path, contents);
    }
    return std::nullopt;
}

// The rename itself is only durable once the folder is on disk too; a folder that cannot be synced
// (some file systems refuse) leaves the rename to the system's next flush.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CReplacingFile::CReplacingFile(const Text& path) : path_(path) {
    const std::optional<std::string> target = FollowLinks(OsName(path));
    if (!target)
        Fail(ELOOP);
    target_ = kv::DecodeFileName(*target);
    try {
        OpenExisting();
        CreateTemporary();
    } catch (const FileError& error) {
        throw error.NamingPath(path_);
    }
}

CReplacingFile::~CReplacingFile() {
    if (removeTemporary_) {
        file_.reset();
        ::unlink(OsName(temporaryPath_).c_str());
    }
}

// Opening the existing file for writing lets the system decide whether the user may change it, with
// every rule it knows (permission bits, access lists, read-only mounts); it also refuses whatever is
// no regular file.
void CReplacingFile::OpenExisting() {
    struct stat info {};
    if (::stat(OsName(target_).c_str(), &info) != 0) {
        if (errno == ENOENT)
            return;
        Fail(errno);
    }
    existingMode_ = info.st_mode & 07777;
    existing_ = std::make_unique<CFile>(target_, CFile::OpenMode::Overwrite);
    if (info.st_nlink < 2)
        existing_.reset();
}

void CReplacingFile::CreateTemporary() {
    for (int attempt = 0; !file_; ++attempt) {
        temporaryPath_ = TemporaryName(target_);
        try {
            file_ = std::make_unique<CFile>(temporaryPath_, CFile::OpenMode::CreateNew);
        } catch (const FileError& error) {
            if (error.GetOsError() != EEXIST || attempt + 1 >= kNameAttempts)
                throw;
        }
    }
    // The new file holds the design too and may outlive a failed save: until it takes the place of
    // the existing file, with that file's permissions, it is the user's alone.
    if (existingMode_)
        ::chmod(OsName(temporaryPath_).c_str(), S_IRUSR | S_IWUSR);
}

void CReplacingFile::Fail(int osError) const {
    throw FileError(FileError::KindOfErrno(osError, FileError::Kind::WriteFailed), path_, osError);
}

void CReplacingFile::Commit() {
    try {
        file_->Flush();
        file_->Close();
        if (existing_)
            CopyIntoExisting();
        else
            RenameOverExisting();
    } catch (const FileError& error) {
        throw error.NamingPath(path_);
    }
}

// Every name of the file sees the new contents, and the file keeps its owner and permissions. The
// new file goes only once its contents are on the disk in the file's place; until then it is the
// only complete copy, and its name is made durable before the first old byte is overwritten.
void CReplacingFile::CopyIntoExisting() {
    CFile source(temporaryPath_, CFile::OpenMode::Read);
    const std::uint64_t length = source.GetLength();
    ReserveRoom(source, length);
    SyncFolder(OsName(temporaryPath_));
    try {
        CopyRange(source, 0, length);
        existing_->SetLength(length);
        existing_->Flush();
        existing_->Close();
    } catch (const FileError& error) {
        removeTemporary_ = false;
        throw FileError(error.GetKind(), path_, error.GetOsError(), temporaryPath_);
    }
    removeTemporary_ = false;
    ::unlink(OsName(temporaryPath_).c_str());
}

// Whatever fails here leaves the old bytes as they were; a length that grew on the way is cut back.
void CReplacingFile::ReserveRoom(CFile& source, std::uint64_t newLength) {
    const std::uint64_t oldLength = existing_->GetLength();
    try {
        if (!existing_->Reserve(newLength))
            CopyRange(source, oldLength, newLength);
    } catch (const FileError&) {
        existing_->SetLength(oldLength);
        throw;
    }
}

// Bytes `from` up to `to` of the new file go to the same place in the existing one.
void CReplacingFile::CopyRange(CFile& source, std::uint64_t from, std::uint64_t to) {
    if (from >= to)
        return;
    source.Seek(from);
    existing_->Seek(from);
    std::vector<char> chunk(kCopyChunk);
    for (std::uint64_t position = from; position < to;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), to - position));
        const std::size_t got = source.Read(chunk.data(), wanted);
        if (got == 0)
            break;
        existing_->Write(chunk.data(), got);
        position += got;
    }
}

void CReplacingFile::RenameOverExisting() {
    const std::string target = OsName(target_);
    if (existingMode_)
        ::chmod(OsName(temporaryPath_).c_str(), *existingMode_);
    if (::rename(OsName(temporaryPath_).c_str(), target.c_str()) != 0)
        Fail(errno);
    removeTemporary_ = false;
    SyncFolder(target);
}
