#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "model/StateDoc.h"
#include "platform/FileErrors.h"
#include "stateprog/Run.h"
#include "support/FileSizeLimit.h"
#include "support/ImageAssembler.h"
#include "support/LinkedFiles.h"
#include "support/ScratchDir.h"
#include "support/TargetNumbers.h"

namespace {

constexpr int kProgSize = 256;
const std::string kHead = "__flash unsigned char cStateProg[]=\r\n  {\r\n";
const std::string kTail = "  };\r\n";

class ExportCTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kv::test::LoadTargetNumbers(doc.GetTargetSpec(), {0, kProgSize, 16, 0}));
    }

    // A compiled image of `length` bytes 0, 1, 2, ... in a fresh buffer.
    void Compile(int length) {
        std::vector<std::uint8_t> image(static_cast<std::size_t>(length));
        std::iota(image.begin(), image.end(), std::uint8_t{0});
        Compile(image);
    }
    void Compile(const std::vector<std::uint8_t>& image) {
        ASSERT_TRUE(run.Alloc());
        std::copy(image.begin(), image.end(), run.GetImage());
        run.SetImageLength(static_cast<int>(image.size()));
    }

    std::string Export() {
        EXPECT_TRUE(run.ExportC(dir.TextPath("image.c")));
        return kv::test::ReadBytes(dir.File("image.c"));
    }

    kv::test::ScratchDir dir;
    CStateDoc doc;
    CRun& run = doc.GetRun();
};

struct ExportCase {
    const char* name;
    int length;
    std::string body;  // between the head and the tail
};
void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportCLengthTest : public ExportCTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportCLengthTest, WritesSixteenItemsALineWithCommasBetweenAll) {
    Compile(GetParam().length);
    EXPECT_EQ(Export(), kHead + GetParam().body + kTail);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ExportCLengthTest,
    ::testing::Values(
        ExportCase{"OneByte", 1, "  0x00\r\n"},
        ExportCase{"OneLine", 16,
                   "  0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f\r\n"},
        ExportCase{"OneMore", 17,
                   "  0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,\r\n"
                   "  0x10\r\n"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

TEST_F(ExportCTest, EmptyImageIsExactlyThreeLines) {
    Compile(0);
    EXPECT_EQ(Export(), "__flash unsigned char cStateProg[]=\r\n  {\r\n  };\r\n");
}

TEST_F(ExportCTest, BlinkExample) {
    Compile(kv::test::kBlinkImage);
    EXPECT_EQ(Export(),
              "__flash unsigned char cStateProg[]=\r\n"
              "  {\r\n"
              "  0x21,0x00,0x04,0x83,0x42,0x5f,0x5f,0x00,0x0b,0x03,0x00,0x00,0x01,0x00,0x01,0x00,\r\n"
              "  0x01,0x83,0x02,0x00,0x06,0x01,0x00,0x48,0x01,0x03,0x01,0x00,0x00,0x00,0x01,0x83,\r\n"
              "  0x02,0x01,0x05,0x00,0x03,0x05,0x00,0xff\r\n"
              "  };\r\n");
}

TEST_F(ExportCTest, BytesAreLowerCaseTwoDigitHexAndTheFillerStaysOut) {
    Compile({0x0A, 0x00, 0xFF, 171, 5});
    EXPECT_EQ(Export(), kHead + "  0x0a,0x00,0xff,0xab,0x05\r\n" + kTail);
}

TEST_F(ExportCTest, ExportingAgainReplacesTheFile) {
    Compile(40);
    Export();
    Compile(1);
    EXPECT_EQ(Export(), kHead + "  0x00\r\n" + kTail);
}

// A length left from a compile for a larger target must not read past the buffer.
TEST_F(ExportCTest, WritesAtMostTheBuffer) {
    Compile(kProgSize);
    run.SetImageLength(kProgSize + 44);
    const std::string text = Export();
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), kProgSize);
    EXPECT_NE(text.find("0xff\r\n  };"), std::string::npos);
}

TEST_F(ExportCTest, FailsWithoutAnImage) {
    EXPECT_FALSE(run.ExportC(dir.TextPath("image.c")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("image.c")));
}

TEST_F(ExportCTest, UnwritablePathRaisesAFileErrorNamingIt) {
    Compile(kv::test::kBlinkImage);
    for (const Text& path : {dir.TextPath(""), dir.TextPath("missing/image.c")}) {
        try {
            run.ExportC(path);
            ADD_FAILURE() << "no error for " << kv::ToUtf8(path);
        } catch (const kv::FileError& error) {
            EXPECT_EQ(error.GetPath(), path);
        }
    }
}

// A failed export leaves the previous file whole: a user who exported to the wrong place, or to a
// full disk, keeps what was there.
TEST_F(ExportCTest, AFailedExportKeepsThePreviousFile) {
    Compile(1);
    const std::string previous = Export();
    Compile(kProgSize);
    {
        const kv::test::FileSizeLimit limit(previous.size() + 10);
        EXPECT_THROW(run.ExportC(dir.TextPath("image.c")), kv::FileError);
    }
    EXPECT_EQ(kv::test::ReadBytes(dir.File("image.c")), previous);
    EXPECT_EQ(kv::test::EntriesBelow(dir.Path()), 1u);
}

TEST_F(ExportCTest, AFileTheUserMayNotWriteIsRefusedAndUntouched) {
    Compile(1);
    const std::string previous = Export();
    chmod(dir.File("image.c").c_str(), 0444);
    Compile(2);
    const kv::test::PermissionBitsApply asAnyUser;
    EXPECT_THROW(run.ExportC(dir.TextPath("image.c")), kv::FileError);
    EXPECT_EQ(kv::test::ReadBytes(dir.File("image.c")), previous);
}

// Nothing reads the other end of a named pipe: waiting for it would hang the program.
TEST_F(ExportCTest, ANamedPipeIsRefusedWithoutWaiting) {
    Compile(1);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    EXPECT_THROW(run.ExportC(dir.TextPath("pipe")), kv::FileError);
}

class ExportCLinkedFileTest : public ExportCTest,
                              public ::testing::WithParamInterface<kv::test::LinkedFile> {};

TEST_P(ExportCLinkedFileTest, TheExportReachesEveryNameAndLinksStayLinks) {
    GetParam().make(dir);
    Compile(1);
    EXPECT_TRUE(run.ExportC(dir.TextPath("design.kvd")));
    for (const std::string& name : GetParam().newContentsAt)
        EXPECT_EQ(kv::test::ReadBytes(dir.File(name)), kHead + "  0x00\r\n" + kTail) << name;
    for (const std::string& name : GetParam().linksAt)
        EXPECT_TRUE(kv::test::IsSymbolicLink(dir.File(name))) << name;
}

INSTANTIATE_TEST_SUITE_P(Arrangements, ExportCLinkedFileTest, ::testing::ValuesIn(kv::test::LinkedFiles()),
                         [](const ::testing::TestParamInfo<kv::test::LinkedFile>& info) {
                             return info.param.name;
                         });

}  // namespace
