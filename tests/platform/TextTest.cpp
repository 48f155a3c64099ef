#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

using kv::T;

namespace {

struct ScanCase {
    const char* text;
    std::optional<int> value;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScanIntTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanIntTest, ScansLikePercentD) {
    EXPECT_EQ(kv::ScanInt(T(GetParam().text)), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScanIntTest,
    ::testing::Values(ScanCase{"42", 42}, ScanCase{"  42", 42}, ScanCase{"\t-7", -7}, ScanCase{"+5", 5},
                      ScanCase{"42abc", 42}, ScanCase{"3 ; comment", 3}, ScanCase{"abc", std::nullopt},
                      ScanCase{"", std::nullopt}, ScanCase{"-", std::nullopt}, ScanCase{"- 4", std::nullopt},
                      ScanCase{"2147483647", INT_MAX}, ScanCase{"-2147483648", INT_MIN},
                      ScanCase{"2147483648", std::nullopt}, ScanCase{"-2147483649", std::nullopt},
                      ScanCase{"99999999999999999999999", std::nullopt}, ScanCase{"007", 7}));

TEST(TextTest, FormatIntCoversTheWholeRange) {
    EXPECT_EQ(kv::FormatInt(0), u"0");
    EXPECT_EQ(kv::FormatInt(-7), u"-7");
    EXPECT_EQ(kv::FormatInt(12), u"12");
    EXPECT_EQ(kv::FormatInt(INT_MIN), u"-2147483648");
    EXPECT_EQ(kv::FormatInt(LLONG_MIN), u"-9223372036854775808");
}

TEST(TextTest, FormatNumbersFillsThePlaceholdersInOrder) {
    EXPECT_EQ(kv::FormatNumbers(u"Program: %d of %d, Heap: %d of %d bytes", {40, 256, -9, 16}),
              u"Program: 40 of 256, Heap: -9 of 16 bytes");
    // A placeholder without a number stays as it is; a number without a placeholder is not shown.
    EXPECT_EQ(kv::FormatNumbers(u"COM%d has revision %d.", {3}), u"COM3 has revision %d.");
    EXPECT_EQ(kv::FormatNumbers(u"%d", {1, 2}), u"1");
    EXPECT_EQ(kv::FormatNumbers(u"100% of %d", {7}), u"100% of 7");
}

TEST(TextTest, ReplaceAllDoesNotRescanWhatItInserted) {
    EXPECT_EQ(kv::ReplaceAll(u"a%x%b%x%", u"%x%", u"%x%%x%"), u"a%x%%x%b%x%%x%");
    EXPECT_EQ(kv::ReplaceAll(u"aaa", u"aa", u"b"), u"ba");
    EXPECT_EQ(kv::ReplaceAll(u"abc", u"", u"x"), u"abc");
}

TEST(TextTest, EqualNoCaseFoldsAsciiAndLatin1Only) {
    EXPECT_TRUE(kv::EqualNoCase(u"Arg0+ARG1", u"arg0+arg1"));
    EXPECT_TRUE(kv::EqualNoCase(u"\u00C4", u"\u00E4"));
    EXPECT_FALSE(kv::EqualNoCase(u"\u00D7", u"\u00F7"));
    EXPECT_FALSE(kv::EqualNoCase(u"ab", u"abc"));
}

TEST(TextTest, RemoveBlanksRemovesSpacesOnly) {
    EXPECT_EQ(kv::RemoveBlanks(u" a b\tc "), u"ab\tc");
}

TEST(TextTest, Utf8RoundTripsAndRejectsBadBytes) {
    Text text = u"Lamp \u00E4 \u20AC \U0001F600";
    EXPECT_EQ(kv::FromUtf8(kv::ToUtf8(text)), text);
    EXPECT_TRUE(kv::IsValidUtf8("plain \xC3\xA4"));
    EXPECT_FALSE(kv::IsValidUtf8("\xC3"));
    EXPECT_FALSE(kv::IsValidUtf8("\xE4 ANSI"));
    EXPECT_FALSE(kv::IsValidUtf8("\xED\xA0\x80"));  // an encoded surrogate
    EXPECT_EQ(kv::FromUtf8("a\xFF"), u"a\uFFFD");
    EXPECT_EQ(kv::ToUtf8(Text(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

struct FileNameCase {
    const char* name;
    std::string bytes;
    Text text;
};

void PrintTo(const FileNameCase& c, std::ostream* os) {
    *os << c.name;
}

class FileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameTest, DecodesToTheTextAndEncodesBackToTheSameBytes) {
    EXPECT_EQ(kv::DecodeFileName(GetParam().bytes), GetParam().text);
    EXPECT_EQ(kv::EncodeFileName(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    ::testing::Values(FileNameCase{"Ascii", "/tmp/a b.kvd", u"/tmp/a b.kvd"},
                      FileNameCase{"Utf8", "/m\xC3\xBCll/\xF0\x9F\x98\x80", u"/m\u00FCll/\U0001F600"},
                      FileNameCase{"Latin1", "/d/m\xFCll.kvd", u"/d/m\xDCFCll.kvd"},
                      FileNameCase{"CutSequence", "\xE2\x82", u"\xDCE2\xDC82"},
                      FileNameCase{"Overlong", "\xC0\xAF", u"\xDCC0\xDCAF"},
                      FileNameCase{"EncodedSurrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
                      FileNameCase{"AllHighBytes", "\x80\xBF\xFF", u"\xDC80\xDCBF\xDCFF"}),
    [](const ::testing::TestParamInfo<FileNameCase>& info) { return info.param.name; });

TEST(TextTest, EveryByteOfAFileNameComesBack) {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(kv::EncodeFileName(kv::DecodeFileName(bytes)), bytes);
}

// Only what decoding produces stands for a byte; any other unpaired surrogate has no byte of its own.
TEST(TextTest, OtherUnpairedSurrogatesEncodeAsTheReplacementCharacter) {
    EXPECT_EQ(kv::EncodeFileName(u"a\xD800"
                                 u"b\xDC7F"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(TextTest, ForDisplayReplacesUnpairedSurrogatesOnly) {
    EXPECT_EQ(kv::ForDisplay(u"m\xDCFCll \xD800 \U0001F600 \xDC00"), u"m\uFFFDll \uFFFD \U0001F600 \uFFFD");
}

TEST(TextTest, Cp1252MapsBothWays) {
    EXPECT_EQ(kv::FromCp1252("\x80\xE4\x81"), u"\u20AC\u00E4\u0081");
    EXPECT_EQ(kv::ToCp1252(u"\u20AC\u00E4x\u4E2D"), "\x80\xE4x?");
}

// The bytes the code page leaves undefined come back unchanged; the other C1 controls have no byte.
TEST(TextTest, Cp1252UndefinedBytesRoundTrip) {
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    EXPECT_EQ(kv::ToCp1252(kv::FromCp1252(undefined)), undefined);
    EXPECT_EQ(kv::ToCp1252(u"\u0080\u0085"), "??");
}

}  // namespace
