#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileErrors.h"
#include "support/ScratchDir.h"

using kv::FileError;
using kv::test::Bytes;
using kv::test::ScratchDir;

namespace {

std::size_t EntriesIn(const ScratchDir& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++count;
    return count;
}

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
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(ReplacingFileTest, WithoutCommitTheOldFileStaysAndNothingIsLeftBehind) {
    ScratchDir dir;
    const Text path = dir.WriteFile("design.kvd", {1, 2, 3});
    {
        CReplacingFile file(path);
        file.GetFile().Write("new", 3);
    }
    EXPECT_EQ(dir.ReadFile("design.kvd"), (Bytes{1, 2, 3}));
    EXPECT_EQ(EntriesIn(dir), 1u);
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

}  // namespace
