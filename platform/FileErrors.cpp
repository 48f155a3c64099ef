#include "platform/FileErrors.h"

#include <cerrno>

#include "res/Strings.h"

namespace kv {

namespace {

// The report texts name the file by "%1".
Text ReportOf(unsigned textId, const Text& path) {
    return ReplaceAll(LoadText(textId), u"%1", path);
}

// A write that failed part way left the only complete copy of the new contents aside; whoever reads
// of the failure must learn where it is.
Text WithKeptCopy(Text report, const Text& keptCopy) {
    if (!keptCopy.empty())
        report += u"\n" + ReportOf(IDS_FILE_KEPT_COPY, keptCopy);
    return report;
}

unsigned TextIdOf(FileError::Kind kind) {
    switch (kind) {
        case FileError::Kind::NotFound:
            return IDS_FILE_NOT_FOUND;
        case FileError::Kind::AccessDenied:
            return IDS_FILE_ACCESS_DENIED;
        case FileError::Kind::ReadFailed:
            return IDS_FILE_READ_FAILED;
        case FileError::Kind::WriteFailed:
            return IDS_FILE_WRITE_FAILED;
        case FileError::Kind::Generic:
            break;
    }
    return IDS_FILE_GENERIC;
}

unsigned TextIdOf(ArchiveError::Kind kind) {
    switch (kind) {
        case ArchiveError::Kind::EndOfFile:
            return IDS_ARCHIVE_END_OF_FILE;
        case ArchiveError::Kind::BadIndex:
            return IDS_ARCHIVE_BAD_INDEX;
        case ArchiveError::Kind::BadClass:
            return IDS_ARCHIVE_BAD_CLASS;
        case ArchiveError::Kind::Generic:
            break;
    }
    return IDS_ARCHIVE_GENERIC;
}

}  // namespace

FileError::FileError(Kind kind, Text path, int osError, Text keptCopy)
    : std::runtime_error(ToUtf8(WithKeptCopy(ReportOf(TextIdOf(kind), path), keptCopy))),
      kind_(kind),
      path_(std::move(path)),
      osError_(osError),
      keptCopy_(std::move(keptCopy)) {
}

FileError FileError::NamingPath(Text path) const {
    return FileError(kind_, std::move(path), osError_, keptCopy_);
}

FileError::Kind FileError::KindOfErrno(int osError, Kind otherwise) {
    switch (osError) {
        case ENOENT:
        case ENOTDIR:
            return Kind::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return Kind::AccessDenied;
        default:
            return otherwise;
    }
}

Text FileError::Report() const {
    return WithKeptCopy(ReportOf(TextIdOf(kind_), path_), keptCopy_);
}

Text WriteErrorReport(const Text& path, const Text& keptCopy) {
    return WithKeptCopy(ReplaceAll(LoadText(IDS_WRITE_FILE_ERROR), u"%path%", path), keptCopy);
}

ArchiveError::ArchiveError(Kind kind, Text path)
    : std::runtime_error(ToUtf8(ReportOf(TextIdOf(kind), path))), kind_(kind), path_(std::move(path)) {
}

Text ArchiveError::Report() const {
    return ReportOf(TextIdOf(kind_), path_);
}

}  // namespace kv
