#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "support/ScratchDir.h"

using namespace std::string_view_literals;
using kv::IniFile;
using kv::T;
using kv::test::ReadBytes;
using kv::test::ScratchDir;
using kv::test::WriteBytes;

namespace {

struct FindCase {
    const char* what;
    std::string_view text;  // UTF-8
    const char* section;
    const char* key;
    std::optional<std::string_view> value;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.what;
}

class IniFindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(IniFindTest, FollowsThePrivateProfileConventions) {
    const FindCase& c = GetParam();
    const IniFile file(kv::FromUtf8(c.text));
    const std::optional<Text> found = file.Find(T(c.section), T(c.key));
    if (c.value) {
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_EQ(*found, kv::FromUtf8(*c.value)) << c.what;
    } else {
        EXPECT_FALSE(found.has_value()) << c.what;
    }
    // The index that serves readers of many keys answers the same.
    EXPECT_EQ(kv::IniLookup(file).Read(T(c.section), T(c.key), u"default"), found.value_or(u"default"))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniFindTest,
    ::testing::Values(
        FindCase{"plain", "[Target]\nTargetName=Demo\n", "Target", "TargetName", "Demo"},
        FindCase{"names without case", "[tARGET]\ntargetname=Demo", "Target", "TARGETNAME", "Demo"},
        FindCase{"Latin-1 letters without case", "[\xC3\x84rger]\nK=1", "\xC3\xA4RGER", "k", "1"},
        FindCase{"blanks and tabs trimmed", " \t[ Target\t] \n \t TargetName \t= \t Demo controller \t\n",
                 "Target", "TargetName", "Demo controller"},
        FindCase{"double quotes stripped", "[T]\nA=  \"  quoted  \"  ", "T", "A", "  quoted  "},
        FindCase{"single quotes stripped", "[T]\nA='x'", "T", "A", "x"},
        FindCase{"only one pair stripped", "[T]\nA=\"\"x\"\"", "T", "A", "\"x\""},
        FindCase{"unlike quotes kept", "[T]\nA=\"x'", "T", "A", "\"x'"},
        FindCase{"a lone quote kept", "[T]\nA=\"", "T", "A", "\""},
        FindCase{"empty quotes", "[T]\nA=\"\"", "T", "A", ""},
        FindCase{"empty value", "[T]\nA=\nB=2", "T", "A", ""},
        FindCase{"first key wins", "[T]\nA=1\na=2", "T", "A", "1"},
        FindCase{"first section only", "[T]\nX=1\n[U]\nA=3\n[t]\nA=2", "T", "A", std::nullopt},
        FindCase{"key of another section", "[U]\nA=1\n[T]\nB=2", "T", "A", std::nullopt},
        FindCase{"key before any section", "A=1\n[T]\nB=2", "T", "A", std::nullopt},
        FindCase{"missing key", "[T]\nA=1", "T", "B", std::nullopt},
        FindCase{"missing section", "[T]\nA=1", "U", "A", std::nullopt},
        FindCase{"line without equals sign", "[T]\nA\nA=2", "T", "A", "2"},
        FindCase{"equals sign in the value", "[T]\nA=b=c", "T", "A", "b=c"},
        FindCase{"CRLF line ends", "[T]\r\nA=1\r\nB=2\r\n", "T", "B", "2"},
        FindCase{"CR line ends", "[T]\rA=1\rB=2", "T", "B", "2"},
        FindCase{"a semicolon line is just an odd name", "[T]\n;A=1\nA=2", "T", "A", "2"},
        FindCase{"no inline comments", "[T]\nA=3 ; three", "T", "A", "3 ; three"},
        FindCase{"text after the bracket", "[T] ; main\nA=1", "T", "A", "1"},
        FindCase{"bracket without its close", "[T\nA=1", "T", "A", std::nullopt},
        FindCase{"NUL ends the value", "[T]\nA=ab\0cd\nB=2"sv, "T", "A", "ab"},
        FindCase{"NUL before a key", "[T]\n\0A=1\nA=2"sv, "T", "A", "2"},
        FindCase{"empty names", "[]\n=v", "", "", "v"}, FindCase{"empty text", "", "T", "A", std::nullopt}));

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct EncodingCase {
    const char* what;
    std::string bytes;
    std::u16string value;
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.what;
}

class IniEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncodingTest, DecodesTheFile) {
    ScratchDir dir;
    WriteBytes(dir.File("a.ini"), GetParam().bytes);
    IniFile file;
    ASSERT_EQ(file.Load(dir.File("a.ini")), IniFile::Status::kRead);
    EXPECT_EQ(file.Find(u"Stra\u00DFe", u"\u00C4"), GetParam().value) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniEncodingTest,
    ::testing::Values(EncodingCase{"UTF-8",
                                   "[Stra\xC3\x9F"
                                   "e]\n\xC3\x84=\xE2\x82\xAC \xF0\x9F\x98\x80",
                                   u"\u20AC \U0001F600"},
                      EncodingCase{"UTF-8 with BOM",
                                   "\xEF\xBB\xBF[Stra\xC3\x9F"
                                   "e]\n\xC3\xA4=x",
                                   u"x"},
                      EncodingCase{"Windows-1252",
                                   "[Stra\xDF"
                                   "e]\r\n\xC4=\x80\xE4\x81",
                                   u"\u20AC\u00E4\u0081"},
                      EncodingCase{"UTF-16LE", Utf16Bytes(u"[Stra\u00DFe]\r\n\u00C4=\u4E2D\U0001F600", false),
                                   u"\u4E2D\U0001F600"},
                      EncodingCase{"UTF-16BE", Utf16Bytes(u"[Stra\u00DFe]\n\u00C4=\u4E2D", true), u"\u4E2D"},
                      EncodingCase{"UTF-16LE with an odd last byte",
                                   Utf16Bytes(u"[Stra\u00DFe]\n\u00C4=v", false) + "\x41", u"v"}));

TEST(IniFileTest, MissingAndUnreadableFilesReadAsEmpty) {
    ScratchDir dir;
    IniFile file(u"[T]\nA=1");
    EXPECT_EQ(file.Load(dir.File("missing.ini")), IniFile::Status::kMissing);
    EXPECT_TRUE(file.GetText().empty());
    EXPECT_EQ(file.Load(dir.File("missing/below.ini")), IniFile::Status::kMissing);
    EXPECT_EQ(file.Load(dir.Path()), IniFile::Status::kUnreadable);
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(file.Load(dir.File("fifo")), IniFile::Status::kUnreadable);
    EXPECT_EQ(kv::ReadPrivateProfileString(dir.File("missing.ini"), u"T", u"A", u"default"), u"default");
}

TEST(IniFileTest, RefusesFilesAboveTheSizeBound) {
    ScratchDir dir;
    const std::string path = dir.File("big.ini");
    WriteBytes(path, "[T]\nA=1\n");
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kv::kMaxIniFileSize) + 1), 0);
    IniFile file;
    EXPECT_EQ(file.Load(path), IniFile::Status::kUnreadable);
    EXPECT_EQ(kv::ReadPrivateProfileString(path, u"T", u"A", u"default"), u"default");
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kv::kMaxIniFileSize)), 0);
    EXPECT_EQ(file.Load(path), IniFile::Status::kRead);
    EXPECT_EQ(file.Find(u"T", u"A"), u"1");
}

TEST(IniFileTest, SurvivesGarbageAndHugeLines) {
    std::mt19937 random(7);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    for (const std::string& bytes :
         {garbage, "[T]\n" + garbage, "\xFF\xFE" + garbage, "\xEF\xBB\xBF" + garbage}) {
        const IniFile file(kv::DecodeIniBytes(bytes));
        file.Find(u"T", u"A");
    }
    const std::string hugeValue(2 << 20, 'v');
    const IniFile file(kv::FromUtf8("[T]\nA=" + hugeValue));
    EXPECT_EQ(file.Find(u"T", u"A")->size(), hugeValue.size());
    EXPECT_FALSE(IniFile(kv::FromUtf8("[" + hugeValue)).Find(u"T", u"A").has_value());
}

TEST(IniFileTest, TruncatedFilesGiveNothingOrAPrefix) {
    const std::string whole = "[Target]\r\nTargetName = Demo controller\r\n";
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const IniFile file(kv::FromUtf8(whole.substr(0, length)));
        const std::optional<Text> found = file.Find(u"Target", u"TargetName");
        if (found) {
            EXPECT_TRUE(Text(u"Demo controller").starts_with(*found)) << length;
        }
    }
}

TEST(IniFileTest, PrivateProfileReadsAreCutAt255Units) {
    ScratchDir dir;
    const std::string path = dir.File("a.ini");
    const std::string longValue(300, 'x');
    WriteBytes(path, "[T]\nA=" + longValue + "\nB=" + std::string(254, 'y') + "\xF0\x9F\x98\x80");
    EXPECT_EQ(kv::ReadPrivateProfileString(path, u"T", u"A", u""), Text(255, u'x'));
    EXPECT_EQ(kv::ReadPrivateProfileString(path, u"T", u"B", u""), Text(254, u'y'));
    EXPECT_EQ(kv::ReadPrivateProfileString(path, u"T", u"C", Text(300, u'd')), Text(255, u'd'));

    IniFile file;
    file.Load(path);
    const kv::IniLookup lookup(file);
    EXPECT_EQ(lookup.Read(u"T", u"A", u""), Text(255, u'x'));
    EXPECT_EQ(lookup.Read(u"T", u"B", u""), Text(254, u'y'));
    EXPECT_EQ(lookup.Read(u"T", u"C", Text(300, u'd')), Text(255, u'd'));
}

struct SetCase {
    const char* what;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.what;
}

class IniSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(IniSetTest, EditsOnlyWhatItMust) {
    const SetCase& c = GetParam();
    IniFile file(T(c.before));
    ASSERT_TRUE(file.Set(T(c.section), T(c.key), T(c.value))) << c.what;
    EXPECT_EQ(kv::ToUtf8(file.GetText()), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniSetTest,
    ::testing::Values(
        SetCase{"new file", "", "T", "A", "1", "[T]\nA=1\n"},
        SetCase{"replace", "[T]\nA=1\n", "t", "a", "2", "[T]\na=2\n"},
        SetCase{"replace keeps the other lines", "; note\n[T]\n  A = 1 ; one\nB=2\n", "T", "A", "5",
                "; note\n[T]\nA=5\nB=2\n"},
        SetCase{"append to the section", "[T]\nA=1\n\n[U]\nB=2\n", "T", "C", "3",
                "[T]\nA=1\nC=3\n\n[U]\nB=2\n"},
        SetCase{"append at a last line without break", "[T]\nA=1", "T", "C", "3", "[T]\nA=1\nC=3"},
        SetCase{"append below a bare header", "[T]", "T", "C", "3", "[T]\nC=3"},
        SetCase{"first section only", "[T]\nA=1\n[T]\nB=2\n", "T", "B", "3", "[T]\nA=1\nB=3\n[T]\nB=2\n"},
        SetCase{"new section keeps CRLF", "[T]\r\nA=1\r\n", "U", "B", "2",
                "[T]\r\nA=1\r\n\r\n[U]\r\nB=2\r\n"},
        SetCase{"new section after text without break", "x", "T", "A", "1", "x\n\n[T]\nA=1\n"},
        SetCase{"outer blanks quoted", "", "T", "A", " x\t", "[T]\nA=\" x\t\"\n"},
        SetCase{"enclosing quotes quoted", "", "T", "A", "'q'", "[T]\nA=\"'q'\"\n"},
        SetCase{"inner quotes plain", "", "T", "A", "a \"b\" c", "[T]\nA=a \"b\" c\n"}));

TEST(IniFileTest, WrittenValuesReadBackUnchanged) {
    const Text values[] = {u"",
                           u" ",
                           u"  lead",
                           u"trail\t",
                           u"\"q\"",
                           u"'",
                           u"'a'",
                           u"\"\"",
                           u"a=b",
                           u"[x]",
                           u"\u00E4\u20AC\U0001F600",
                           u"3 ; c",
                           u"\"a b'",
                           Text(300, u'z')};
    for (const Text& value : values) {
        IniFile file(u"[T]\nA=old\n");
        ASSERT_TRUE(file.Set(u"T", u"A", value));
        EXPECT_EQ(file.Find(u"T", u"A"), value) << kv::ToUtf8(value);
        EXPECT_EQ(IniFile(kv::FromUtf8(kv::ToUtf8(file.GetText()))).Find(u"T", u"A"), value);
    }
}

TEST(IniFileTest, RefusesWhatCannotReadBackAsWritten) {
    struct Refused {
        std::u16string_view section, key, value;
    };
    const Refused cases[] = {{u"T", u"A", u"a\nb"}, {u"T", u"A", u"a\rb"}, {u"T", u"A", u"a\0b"sv},
                             {u"T", u"a=b", u"v"},  {u"T", u" A", u"v"},   {u"T", u"A\t", u"v"},
                             {u"T", u"[A", u"v"},   {u"T", u"A\n", u"v"},  {u"a]b", u"A", u"v"},
                             {u" T", u"A", u"v"},   {u"T\r", u"A", u"v"}};
    for (const Refused& c : cases) {
        IniFile file(u"[T]\nA=1\n");
        EXPECT_FALSE(file.Set(c.section, c.key, c.value)) << kv::ToUtf8(c.key) << kv::ToUtf8(c.value);
        EXPECT_EQ(file.GetText(), u"[T]\nA=1\n");
    }
}

TEST(IniFileTest, WriteCreatesUtf8AndKeepsPermissionsAndLinks) {
    ScratchDir dir;
    const std::string path = dir.File("a.ini");
    WriteBytes(path, "[T]\r\nA=\xE4\r\n");  // Windows-1252
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(symlink(path.c_str(), dir.File("link.ini").c_str()), 0);

    ASSERT_TRUE(kv::WritePrivateProfileString(dir.File("link.ini"), u"T", u"B", u"\u20AC"));
    EXPECT_EQ(ReadBytes(path), "[T]\r\nA=\xC3\xA4\r\nB=\xE2\x82\xAC\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ini")));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
        << "a temporary file was left";
}

TEST(IniFileTest, FailedWriteLeavesTheOldFileIntact) {
    ScratchDir dir;
    const std::string path = dir.File("a.ini");
    const std::string old = "[T]\nA=old\n";
    WriteBytes(path, old);

    // Writes beyond a file size limit fail; the signal that would end the process is ignored meanwhile.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = kv::WritePrivateProfileString(path, u"T", u"A", Text(8000, u'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "a temporary file was left";
}

TEST(IniFileTest, WriteFailsWithoutTouchingWhatItCannotRead) {
    ScratchDir dir;
    const std::string big = dir.File("big.ini");
    WriteBytes(big, "[T]\nA=1\n");
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kv::kMaxIniFileSize) + 1), 0);
    EXPECT_FALSE(kv::WritePrivateProfileString(big, u"T", u"B", u"2"));
    EXPECT_EQ(std::filesystem::file_size(big), kv::kMaxIniFileSize + 1);

    EXPECT_FALSE(kv::WritePrivateProfileString(dir.File("missing/a.ini"), u"T", u"A", u"1"));
    EXPECT_FALSE(kv::WritePrivateProfileString(dir.Path(), u"T", u"A", u"1"));
    EXPECT_FALSE(kv::WritePrivateProfileString(dir.File("c.ini"), u"T", u"A", u"line\nbreak"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("c.ini")));
}

}  // namespace
