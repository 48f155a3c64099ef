#include "platform/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/FileErrors.h"
#include "support/ScratchDir.h"

using kv::FileError;

namespace {

FileError::Kind KindOfOpening(const Text& path, CFile::OpenMode mode) {
    try {
        CFile file(path, mode);
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetPath(), path);
        return error.GetKind();
    }
    ADD_FAILURE() << "opened " << kv::ToUtf8(path);
    return FileError::Kind::Generic;
}

TEST(FileTest, WritesAndReadsBackWithLengthAndPosition) {
    kv::test::ScratchDir scratch;
    const Text path = scratch.TextPath("data.bin");
    {
        CFile file(path, CFile::OpenMode::CreateNew);
        file.Write("abcdef", 6);
        file.Close();
    }
    CFile file(path, CFile::OpenMode::Read);
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetLength(), 6u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(file.Read(buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
}

TEST(FileTest, OpeningFailuresHaveTheirKind) {
    kv::test::ScratchDir scratch;
    const Text regular = scratch.WriteFile("regular", {});
    EXPECT_EQ(KindOfOpening(scratch.TextPath("missing"), CFile::OpenMode::Read), FileError::Kind::NotFound);
    EXPECT_EQ(KindOfOpening(scratch.TextPath("no/such/dir"), CFile::OpenMode::CreateNew),
              FileError::Kind::NotFound);
    EXPECT_EQ(KindOfOpening(regular + u"/below", CFile::OpenMode::Read), FileError::Kind::NotFound);
    EXPECT_EQ(KindOfOpening(scratch.TextPath("missing"), CFile::OpenMode::Overwrite),
              FileError::Kind::NotFound);
    const Text dir = kv::FromUtf8(scratch.Path());
    EXPECT_EQ(KindOfOpening(dir, CFile::OpenMode::Read), FileError::Kind::AccessDenied);
    EXPECT_EQ(KindOfOpening(dir, CFile::OpenMode::Overwrite), FileError::Kind::AccessDenied);
}

// A named pipe without a writer would hold the reader for ever, a device may never end: only a
// regular file is read, and anything else reads as missing.
TEST(FileTest, OnlyARegularFileIsRead) {
    kv::test::ScratchDir scratch;
    ASSERT_EQ(mkfifo(scratch.File("pipe").c_str(), 0644), 0);
    for (const Text& path : {scratch.TextPath("pipe"), Text(u"/dev/null"), Text(u"/dev/zero")}) {
        EXPECT_EQ(KindOfOpening(path, CFile::OpenMode::Read), FileError::Kind::NotFound) << kv::ToUtf8(path);
    }
}

TEST(FileTest, OverwritingWritesInPlaceAndSetLengthCuts) {
    kv::test::ScratchDir scratch;
    const Text path = scratch.WriteFile("old.bin", {1, 2, 3, 4});
    CFile file(path, CFile::OpenMode::Overwrite);
    file.Write("ab", 2);
    EXPECT_EQ(scratch.ReadFile("old.bin"), (kv::test::Bytes{'a', 'b', 3, 4}));
    file.SetLength(3);
    file.Close();
    EXPECT_EQ(scratch.ReadFile("old.bin"), (kv::test::Bytes{'a', 'b', 3}));
}

// A Linux file name is bytes; one that is not UTF-8 opens under its own name.
TEST(FileTest, ANameThatIsNoUtf8OpensUnderItsOwnBytes) {
    kv::test::ScratchDir scratch;
    const std::string name = scratch.File("m\xFCll.kvd");
    kv::test::WriteBytes(name, "bytes");
    CFile file(kv::DecodeFileName(name), CFile::OpenMode::Read);
    EXPECT_EQ(file.GetLength(), 5u);
}

TEST(FileErrorTest, ReportsNameTheFile) {
    const Text path = u"/tmp/x.kvd";
    EXPECT_EQ(FileError(FileError::Kind::NotFound, path).Report(), u"/tmp/x.kvd was not found.");
    EXPECT_EQ(FileError(FileError::Kind::AccessDenied, path).Report(), u"Access to /tmp/x.kvd was denied.");
    EXPECT_EQ(FileError(FileError::Kind::ReadFailed, path).Report(),
              u"An error occurred while reading /tmp/x.kvd.");
    EXPECT_EQ(FileError(FileError::Kind::WriteFailed, path).Report(),
              u"An error occurred while writing /tmp/x.kvd.");
    const FileError generic(FileError::Kind::Generic, path, 5);
    EXPECT_EQ(generic.GetOsError(), 5);
    EXPECT_STREQ(generic.what(), "An unknown error occurred while accessing /tmp/x.kvd.");
}

TEST(FileErrorTest, ErrnoValuesMapToKinds) {
    const auto otherwise = FileError::Kind::WriteFailed;
    EXPECT_EQ(FileError::KindOfErrno(ENOENT, otherwise), FileError::Kind::NotFound);
    EXPECT_EQ(FileError::KindOfErrno(EACCES, otherwise), FileError::Kind::AccessDenied);
    EXPECT_EQ(FileError::KindOfErrno(EROFS, otherwise), FileError::Kind::AccessDenied);
    EXPECT_EQ(FileError::KindOfErrno(ENOSPC, otherwise), otherwise);
}

}  // namespace
