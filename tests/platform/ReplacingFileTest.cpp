#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/FileErrors.h"
#include "support/FailingSystemCall.h"
#include "support/FileSizeLimit.h"
#include "support/LinkedFiles.h"
#include "support/ScratchDir.h"

using kv::FileError;
using kv::test::Bytes;
using kv::test::EntriesBelow;
using kv::test::FileSizeLimit;
using kv::test::kOldContents;
using kv::test::LinkedFile;
using kv::test::ReadBytes;
using kv::test::ScratchDir;

namespace {

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(ReplacingFileTest, CommitPutsTheNewContentsInPlaceWithTheOldPermissions) {
    ScratchDir dir;
    const Text path = dir.WriteFile("design.kvd", {1, 2, 3});
    chmod(dir.File("design.kvd").c_str(), 0640);
    {
        CReplacingFile file(path);
        file.GetFile().Write("new", 3);
        EXPECT_EQ(dir.ReadFile("design.kvd"), (Bytes{1, 2, 3}));
        file.Commit();
    }
    EXPECT_EQ(dir.ReadFile("design.kvd"), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(ModeOf(dir.File("design.kvd")), 0640u);
    EXPECT_EQ(EntriesBelow(dir.Path()), 1u);
}

TEST(ReplacingFileTest, WithoutCommitTheOldFileStaysAndNothingIsLeftBehind) {
    ScratchDir dir;
    const Text path = dir.WriteFile("design.kvd", {1, 2, 3});
    {
        CReplacingFile file(path);
        file.GetFile().Write("new", 3);
    }
    EXPECT_EQ(dir.ReadFile("design.kvd"), (Bytes{1, 2, 3}));
    EXPECT_EQ(EntriesBelow(dir.Path()), 1u);
}

TEST(ReplacingFileTest, CreatesAFileThatDidNotExistAndNamesTheFinalPathInErrors) {
    ScratchDir dir;
    {
        CReplacingFile file(dir.TextPath("new.kvd"));
        file.Commit();
    }
    EXPECT_EQ(dir.ReadFile("new.kvd"), Bytes{});

    const Text missing = dir.TextPath("no/such/folder.kvd");
    try {
        CReplacingFile file(missing);
        ADD_FAILURE() << "a file in a missing folder was created";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetPath(), missing);
        EXPECT_EQ(error.GetKind(), FileError::Kind::NotFound);
    }
}

TEST(ReplacingFileTest, NewFileModeRefusesAnExistingFile) {
    ScratchDir dir;
    const Text path = dir.WriteFile("taken", {7});
    try {
        CFile file(path, CFile::OpenMode::CreateNew);
        ADD_FAILURE() << "an existing file was opened as new";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetOsError(), EEXIST);
    }
    EXPECT_EQ(dir.ReadFile("taken"), Bytes{7});
}

// The kind of error that refused to replace `path`; nullopt when nothing refused it.
std::optional<FileError::Kind> KindOfRefusal(const Text& path) {
    try {
        CReplacingFile file(path);
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetPath(), path);
        return error.GetKind();
    }
    return std::nullopt;
}

bool HasTemporaryFilesBelow(const std::string& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with(".tmp"))
            return true;
    }
    return false;
}

class ReplacingLinkedFileTest : public ::testing::TestWithParam<LinkedFile> {};

TEST_P(ReplacingLinkedFileTest, TheNewContentsReachEveryNameAndLinksStayLinks) {
    ScratchDir dir;
    GetParam().make(dir);
    const std::string targetFolder = dir.File(GetParam().targetFolder);
    const std::size_t entriesBesideTarget = EntriesBelow(targetFolder);
    {
        CReplacingFile file(dir.TextPath("design.kvd"));
        file.GetFile().Write("new", 3);
        EXPECT_EQ(EntriesBelow(targetFolder), entriesBesideTarget + 1)
            << "the new file is not beside the target";
        file.Commit();
    }
    for (const std::string& name : GetParam().newContentsAt)
        EXPECT_EQ(ReadBytes(dir.File(name)), "new") << name;
    for (const std::string& name : GetParam().linksAt)
        EXPECT_TRUE(kv::test::IsSymbolicLink(dir.File(name))) << name;
    EXPECT_FALSE(HasTemporaryFilesBelow(dir.Path()));
}

INSTANTIATE_TEST_SUITE_P(Arrangements, ReplacingLinkedFileTest, ::testing::ValuesIn(kv::test::LinkedFiles()),
                         [](const ::testing::TestParamInfo<LinkedFile>& info) { return info.param.name; });

TEST(ReplacingFileTest, AFileWithOtherNamesKeepsItsInodeAndPermissions) {
    ScratchDir dir;
    kv::test::MakeOldFile(dir, "design.kvd");
    ASSERT_EQ(link(dir.File("design.kvd").c_str(), dir.File("alias.kvd").c_str()), 0);
    chmod(dir.File("design.kvd").c_str(), 0604);
    struct stat before {};
    stat(dir.File("design.kvd").c_str(), &before);
    {
        CReplacingFile file(dir.TextPath("alias.kvd"));
        file.GetFile().Write("new", 3);
        file.Commit();
    }
    struct stat after {};
    stat(dir.File("design.kvd").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(EntriesBelow(dir.Path()), 2u);
}

// The check comes before anything is written, so the refused file and its folder stay as they were.
TEST(ReplacingFileTest, AFileTheUserMayNotWriteIsRefusedAndUntouched) {
    ScratchDir dir;
    kv::test::MakeOldFile(dir, "design.kvd");
    chmod(dir.File("design.kvd").c_str(), 0444);
    std::filesystem::create_symlink("design.kvd", dir.File("link.kvd"));
    const kv::test::PermissionBitsApply asAnyUser;
    for (const char* name : {"design.kvd", "link.kvd"}) {
        EXPECT_EQ(KindOfRefusal(dir.TextPath(name)), FileError::Kind::AccessDenied) << name;
    }
    EXPECT_EQ(ReadBytes(dir.File("design.kvd")), kOldContents);
    EXPECT_EQ(ModeOf(dir.File("design.kvd")), 0444u);
    EXPECT_EQ(EntriesBelow(dir.Path()), 2u);
}

TEST(ReplacingFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    std::filesystem::create_directories(dir.File("folder"));
    EXPECT_TRUE(KindOfRefusal(dir.TextPath("pipe")));
    EXPECT_EQ(KindOfRefusal(dir.TextPath("folder")), FileError::Kind::AccessDenied);
    EXPECT_EQ(EntriesBelow(dir.Path()), 2u);
}

TEST(ReplacingFileTest, LinksThatLeadNowhereAreRefused) {
    ScratchDir dir;
    std::filesystem::create_symlink("loop-b", dir.File("loop-a"));
    std::filesystem::create_symlink("loop-a", dir.File("loop-b"));
    std::filesystem::create_symlink("no/such/folder.kvd", dir.File("dangling.kvd"));
    EXPECT_EQ(KindOfRefusal(dir.TextPath("loop-a")), FileError::Kind::WriteFailed);
    EXPECT_EQ(KindOfRefusal(dir.TextPath("dangling.kvd")), FileError::Kind::NotFound);
    EXPECT_EQ(EntriesBelow(dir.Path()), 3u);
}

// ---- a file with other names on a disk that fails ---------------------------------------------

// Bytes that tell where they came from at every place, so that no mix of old and new passes for
// either.
std::string Pattern(const std::string& word, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i) bytes += word + std::to_string(i) + ";";
    bytes.resize(size);
    return bytes;
}

// What the disk does while the new contents are copied into a file with a second name.
struct FailingDisk {
    const char* name;
    std::size_t oldSize;
    std::size_t newSize;
    // Past this size no file grows; none for no limit.
    std::optional<rlim_t> sizeLimit;
    // The system call that fails (a SYS_ number), 0 for none, and its errno.
    long failingCall;
    int osError;
};

void PrintTo(const FailingDisk& disk, std::ostream* os) {
    *os << disk.name;
}

class FailingDiskTest : public ::testing::TestWithParam<FailingDisk> {
protected:
    FailingDiskTest() {
        kv::test::WriteBytes(dir.File("design.kvd"), OldContents());
        std::filesystem::permissions(dir.File("design.kvd"), kOwnerOnly);
        std::filesystem::create_hard_link(dir.File("design.kvd"), dir.File("alias.kvd"));
    }

    // A design that only its owner may read.
    static constexpr std::filesystem::perms kOwnerOnly =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    std::string OldContents() const { return Pattern("old", GetParam().oldSize); }
    std::string NewContents() const { return Pattern("NEW", GetParam().newSize); }

    // Writes the new contents in full, then commits them on the failing disk, which must fail as a
    // write of the file the user named; the error it raised.
    std::optional<FileError> CommitOnTheFailingDisk() {
        std::optional<FileError> raised;
        CReplacingFile file(dir.TextPath("design.kvd"));
        file.GetFile().Write(NewContents().data(), NewContents().size());
        const auto commit = [&] {
            try {
                file.Commit();
            } catch (const FileError& error) {
                raised = error;
            }
        };
        std::optional<FileSizeLimit> limit;
        if (GetParam().sizeLimit)
            limit.emplace(*GetParam().sizeLimit);
        if (GetParam().failingCall)
            kv::test::WithFailingSystemCall(GetParam().failingCall, GetParam().osError, commit);
        else
            commit();
        if (!raised) {
            ADD_FAILURE() << "the commit did not fail";
        } else {
            EXPECT_EQ(raised->GetPath(), dir.TextPath("design.kvd"));
            EXPECT_EQ(raised->GetKind(), FileError::Kind::WriteFailed);
        }
        return raised;
    }

    bool NamesShareOneFile() const {
        struct stat design {};
        struct stat alias {};
        return stat(dir.File("design.kvd").c_str(), &design) == 0 &&
               stat(dir.File("alias.kvd").c_str(), &alias) == 0 && design.st_ino == alias.st_ino;
    }

    ScratchDir dir;
};

// Room for the new length is asked for before the first old byte is overwritten; refused, the save
// leaves both names on the old contents, at their old length, and takes its new file away.
class RefusedReservationTest : public FailingDiskTest {};

TEST_P(RefusedReservationTest, BothNamesKeepTheOldContents) {
    const std::optional<FileError> error = CommitOnTheFailingDisk();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetKeptCopy(), u"");
    EXPECT_EQ(ReadBytes(dir.File("design.kvd")), OldContents());
    EXPECT_EQ(ReadBytes(dir.File("alias.kvd")), OldContents());
    EXPECT_TRUE(NamesShareOneFile());
    EXPECT_EQ(EntriesBelow(dir.Path()), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, RefusedReservationTest,
    ::testing::Values(FailingDisk{"LongerFilePastTheSizeLimit", 3000, 9000, 6000, 0, 0},
                      FailingDisk{"NoRoomForALongerFile", 3000, 9000, std::nullopt, SYS_fallocate, ENOSPC},
                      FailingDisk{"NoRoomForAShorterFile", 9000, 3000, std::nullopt, SYS_fallocate, ENOSPC},
                      // Without reservations the bytes past the old end go first, and meet the limit.
                      FailingDisk{"LongerFileWhereRoomCannotBeSetAside", 3000, 9000, 6000, SYS_fallocate,
                                  EOPNOTSUPP}),
    [](const ::testing::TestParamInfo<FailingDisk>& info) { return info.param.name; });

// Once old bytes have been overwritten, the file is neither old nor new: the new file is the only
// complete copy, so it stays, and the error names it.
class FailedCopyTest : public FailingDiskTest {};

TEST_P(FailedCopyTest, KeepsTheNewFileAndNamesIt) {
    const std::optional<FileError> error = CommitOnTheFailingDisk();
    ASSERT_TRUE(error);
    const std::string kept = kv::EncodeFileName(error->GetKeptCopy());
    ASSERT_EQ(std::filesystem::path(kept).parent_path(), std::filesystem::path(dir.Path()));
    EXPECT_EQ(ReadBytes(kept), NewContents());
    // As private as the design it stands for.
    EXPECT_EQ(std::filesystem::status(kept).permissions(), kOwnerOnly);
    EXPECT_EQ(error->Report(), u"An error occurred while writing " + dir.TextPath("design.kvd") +
                                   u".\nThe complete new contents were kept in " + error->GetKeptCopy() +
                                   u".");
    EXPECT_TRUE(NamesShareOneFile());
    EXPECT_EQ(EntriesBelow(dir.Path()), 3u);
}

INSTANTIATE_TEST_SUITE_P(Disks, FailedCopyTest,
                         ::testing::Values(FailingDisk{"ShorterFilePastTheSizeLimitWhereRoomCannotBeSetAside",
                                                       9000, 3000, 1000, SYS_fallocate, EOPNOTSUPP},
                                           FailingDisk{"FileThatCannotBeCut", 9000, 3000, std::nullopt,
                                                       SYS_ftruncate, EIO}),
                         [](const ::testing::TestParamInfo<FailingDisk>& info) { return info.param.name; });

}  // namespace
