#include "target/TargetSpec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "model/Variable.h"
#include "platform/IniFile.h"
#include "support/ScratchDir.h"
#include "target/Method.h"
#include "target/Operator.h"

using namespace std::string_literals;
using kv::ToUtf8;
using kv::test::ReadBytes;
using kv::test::ScratchDir;
using kv::test::WriteBytes;

namespace {

TEST(TargetSpecTest, StartsEmptyAndNotLoaded) {
    CTargetSpec spec;
    EXPECT_FALSE(spec.IsLoaded());
    EXPECT_EQ(spec.GetTargetName(), u"");
    EXPECT_TRUE(spec.GetVariableMethodList().IsEmpty());
    EXPECT_TRUE(spec.GetWorldObjectList().IsEmpty());
    EXPECT_TRUE(spec.GetOperatorList().IsEmpty());
    EXPECT_EQ(spec.GetMemoryModel(), 0);
    EXPECT_EQ(spec.GetProgSize(), 0);
    EXPECT_EQ(spec.GetHeapSize(), 0);
    EXPECT_EQ(spec.GetRevRequired(), 0);
}

// The lists own their objects: clearing deletes them, world objects with their own methods (the leak
// checker of the sanitizer build sees any that survive). The description stays usable afterwards.
TEST(TargetSpecTest, ClearDeletesEveryObjectOfTheThreeLists) {
    CTargetSpec spec;
    spec.GetVariableMethodList().AddTail(new CMethod);
    spec.GetOperatorList().AddTail(new COperator);
    auto* lamp = new CVariable(nullptr, CVariable::kWorldOutput, u"Lamp");
    lamp->SetMethods(spec.GetVariableMethodList(), false);
    spec.GetWorldObjectList().AddTail(lamp);

    spec.Clear();
    EXPECT_FALSE(spec.IsLoaded());
    EXPECT_TRUE(spec.GetVariableMethodList().IsEmpty());
    EXPECT_TRUE(spec.GetWorldObjectList().IsEmpty());
    EXPECT_TRUE(spec.GetOperatorList().IsEmpty());

    spec.GetOperatorList().AddTail(new COperator);
    EXPECT_EQ(spec.GetOperatorList().GetCount(), 1);
}

// One line that shows everything a read put into a description:
//   name | memory model, program size, heap size, revision | methods id:format... | operators id:format...
// then per world object: | in or out, name (comment) stub n: the IDs of its methods.
std::string Describe(const CTargetSpec& spec) {
    std::ostringstream out;
    out << ToUtf8(spec.GetTargetName()) << " | " << spec.GetMemoryModel() << ' ' << spec.GetProgSize() << ' '
        << spec.GetHeapSize() << ' ' << spec.GetRevRequired() << " | methods";
    for (const CMethod* method : spec.GetVariableMethodList())
        out << ' ' << method->GetID() << ':' << ToUtf8(method->GetFormat());
    out << " | operators";
    for (const COperator* op : spec.GetOperatorList())
        out << ' ' << op->GetID() << ':' << ToUtf8(op->GetFormat());
    for (const CVariable* object : spec.GetWorldObjectList()) {
        out << " | " << (object->GetType() == CVariable::kWorldInput ? "in " : "out ")
            << ToUtf8(object->GetName()) << " (" << ToUtf8(object->GetComment()) << ") stub "
            << object->GetSubID() << ':';
        for (const CMethod* method : object->GetMethodList()) out << ' ' << method->GetID();
    }
    return out.str();
}

constexpr const char* kDemoLibrary =
    "[Target]\nTargetName=Demo controller\nMemoryModel=0\nProgSize=1024\nHeapSize=128\nRevRequired=3\n"
    "[Variable]\nMethodCount=3\nMethodID0=0\nMethodFormat0== 0\nMethodID1=2\nMethodFormat1== Arg0 + Arg1\n"
    "MethodID2=10\nMethodFormat2=decrement\nOperatorCount=2\nOperatorID0=0\nOperatorFormat0===\n"
    "OperatorID1=5\nOperatorFormat1=>\n"
    "[WorldIn]\nCount=1\n"
    "[WorldIn0]\nName=Button\nComment=push button on input 1\nStubID=0\nMethodCount=0\n"
    "[WorldOut]\nCount=1\n"
    "[WorldOut0]\nName=Lamp\nComment=lamp on output 1\nStubID=1\nMethodCount=1\nMethodFormat0== 1\n"
    "MethodID0=1\n";

// A library file in a scratch folder.
class LibraryFileTest : public ::testing::Test {
protected:
    Text Write(const std::string& bytes) const {
        WriteBytes(path_, bytes);
        return kv::T(path_);
    }

    ScratchDir dir_;
    const std::string path_ = dir_.File("Target.kvtlib");
};

TEST_F(LibraryFileTest, ReadsACompleteFile) {
    CTargetSpec spec;
    ASSERT_TRUE(spec.Load(Write(kDemoLibrary)));
    EXPECT_TRUE(spec.IsLoaded());
    EXPECT_EQ(
        Describe(spec),
        "Demo controller | 0 1024 128 3 | methods 0:= 0 2:= Arg0 + Arg1 10:decrement | operators 0:== 5:> "
        "| in Button (push button on input 1) stub 0: | out Lamp (lamp on output 1) stub 1: 0 2 10 1");

    // The description's methods have no owner; the world objects' methods belong to their object.
    for (const CMethod* method : spec.GetVariableMethodList()) EXPECT_EQ(method->GetOwner(), nullptr);
    const CVariable* lamp = spec.GetWorldObjectList().GetTail();
    EXPECT_EQ(lamp->GetDoc(), nullptr);
    const CMethod* own = lamp->GetMethodList().GetTail();
    EXPECT_EQ(own->GetOwner(), lamp);
    EXPECT_EQ(own->GetFormat(), u"= 1");
    EXPECT_NE(lamp->GetMethodList().GetHead(), spec.GetVariableMethodList().GetHead());
}

TEST_F(LibraryFileTest, ASecondReadStartsAfresh) {
    CTargetSpec spec;
    const Text path = Write(kDemoLibrary);
    ASSERT_TRUE(spec.Load(path));
    const std::string first = Describe(spec);
    ASSERT_TRUE(spec.Load(path));
    EXPECT_EQ(Describe(spec), first);
}

TEST_F(LibraryFileTest, WithoutARevisionANewDescriptionRequiresNone) {
    CTargetSpec spec;
    ASSERT_TRUE(spec.Load(Write("[Target]\nTargetName=T\n")));
    EXPECT_EQ(spec.GetRevRequired(), 0);
}

struct LoadCase {
    const char* what;
    std::optional<std::string> file;  // nullopt: no file at all
    bool result;
    std::string description;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what;
}

// A description that held something before, to show what a read keeps.
constexpr const char* kEarlierLibrary =
    "[Target]\nTargetName=Earlier\nMemoryModel=1\nProgSize=2\nHeapSize=3\nRevRequired=5\n"
    "[Variable]\nMethodCount=1\nMethodID0=9\nOperatorCount=1\n[WorldIn]\nCount=1\n";

class LibraryLoadTest : public LibraryFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LibraryLoadTest, GivesTheResultAndDescriptionAndWritesNothing) {
    const LoadCase& c = GetParam();
    CTargetSpec spec;
    ASSERT_TRUE(spec.Load(Write(kEarlierLibrary)));
    if (c.file) {
        Write(*c.file);
    } else {
        std::remove(path_.c_str());
    }

    EXPECT_EQ(spec.Load(kv::T(path_)), c.result);
    EXPECT_EQ(spec.IsLoaded(), c.result);
    EXPECT_EQ(Describe(spec), c.description);
    if (c.file) {
        EXPECT_EQ(ReadBytes(path_), *c.file);
    }
}

const std::string kName = "[Target]\nTargetName=T\n";

std::string Utf16Le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryLoadTest,
    ::testing::Values(
        LoadCase{"only the name", kName, true, "T | 0 0 0 5 | methods | operators"},
        LoadCase{"no name",
                 "[Target]\nProgSize=9\nRevRequired=7\n[Variable]\nMethodCount=1\n[WorldIn]\nCount=1\n",
                 false, " | 1 2 3 5 | methods | operators"},
        LoadCase{"the preset text as name", "[Target]\nTargetName=~~Magic~~51~~\nProgSize=9\n", false,
                 " | 1 2 3 5 | methods | operators"},
        LoadCase{"an empty name", "[Target]\nTargetName=\nProgSize=9\n", true,
                 " | 0 9 0 5 | methods | operators"},
        LoadCase{"no file", std::nullopt, false, " | 1 2 3 5 | methods | operators"},
        LoadCase{"an empty file", "", false, " | 1 2 3 5 | methods | operators"},
        LoadCase{"binary garbage", "\x00\xFF\xFE[\x01\x80=\x9C\n\x00]Target\r\x00"s, false,
                 " | 1 2 3 5 | methods | operators"},
        LoadCase{"UTF-16 without the section", Utf16Le(u"[T]\nTargetName=\u00C4"), false,
                 " | 1 2 3 5 | methods | operators"},
        LoadCase{"UTF-16", Utf16Le(u"[Target]\r\nTargetName=\u00C4\r\n"), true,
                 "\xC3\x84 | 0 0 0 5 | methods | operators"},
        LoadCase{"names without case", "[target]\ntargetname=T\nPROGSIZE=5\n", true,
                 "T | 0 5 0 5 | methods | operators"},
        LoadCase{"a duplicate section", kName + "ProgSize=4\n[Target]\nTargetName=U\nHeapSize=6\n", true,
                 "T | 0 4 0 5 | methods | operators"},
        LoadCase{"numbers with blanks and trailing text",
                 kName + "ProgSize=   512 ; bytes of flash\nHeapSize=\t64bytes\nRevRequired=+2\n", true,
                 "T | 0 512 64 2 | methods | operators"},
        LoadCase{"a number that does not scan", kName + "MemoryModel=fast\nProgSize=8\nRevRequired=x\n",
                 false, "T | 0 8 0 5 | methods | operators"},
        LoadCase{"a number beyond int",
                 kName + "ProgSize=2147483648\nHeapSize=" + std::string(300, '9') + "\n", false,
                 "T | 0 0 0 5 | methods | operators"},
        LoadCase{"an over-long name", "[Target]\nTargetName=" + std::string(300, 'n'), true,
                 std::string(255, 'n') + " | 0 0 0 5 | methods | operators"},
        LoadCase{"a method ID that does not scan",
                 kName + "[Variable]\nMethodCount=3\nMethodID0=1\nMethodFormat0== 1\nMethodID1=abc\n"
                         "MethodFormat1== Arg0\nMethodID2=8\nMethodFormat2=copy\n",
                 false, "T | 0 0 0 5 | methods 1:= 1 0:= Arg0 8:copy | operators"},
        LoadCase{"fewer methods than counted",
                 kName + "[Variable]\nMethodCount=3\nMethodID0=2\nMethodFormat0=add\n", true,
                 "T | 0 0 0 5 | methods 2:add 0: 0: | operators"},
        LoadCase{"counts of 0 and below",
                 kName + "[Variable]\nMethodCount=-3\nOperatorCount=-2147483648\n[WorldIn]\nCount=0\n", true,
                 "T | 0 0 0 5 | methods | operators"},
        LoadCase{"a count that does not scan", kName + "[Variable]\nOperatorCount=many\nOperatorFormat0=<\n",
                 false, "T | 0 0 0 5 | methods | operators"},
        LoadCase{
            "absurd counts",
            kName +
                "[Variable]\nMethodCount=1000000\nOperatorCount=99999999999\n[WorldIn]\nCount=2000000000\n"
                "[WorldOut]\nCount=1\n[WorldOut0]\nMethodCount=300000\n",
            false, "T | 0 0 0 5 | methods | operators | out  () stub 0:"},
        LoadCase{
            "world outputs get the variable methods, whatever the file's order",
            kName + "[WorldOut0]\nName=Lamp\nStubID=40\nMethodCount=1\nMethodID0=7\n[WorldOut]\nCount=2\n"
                    "[Variable]\nMethodCount=1\nMethodID0=3\nMethodFormat0== Arg0 - Arg1\n"
                    "[WorldIn]\nCount=1\n",
            true,
            "T | 0 0 0 5 | methods 3:= Arg0 - Arg1 | operators | in  () stub 0: | out Lamp () stub 40: 3 7 "
            "| out  () stub 0: 3"},
        LoadCase{
            "operators read format and ID",
            kName +
                "[Variable]\nOperatorCount=2\nOperatorID1=3\nOperatorFormat1=\" <= \"\nOperatorFormat0===\n"
                "OperatorID0=0\n",
            true, "T | 0 0 0 5 | methods | operators 0:== 3: <= "}));

// The bound of each count: the file up to the count's value, and the entries that it holds besides.
struct LimitCase {
    const char* what;
    const char* fileToCount;
    int limit;
    int others;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.what;
}

int CountEntries(const CTargetSpec& spec) {
    int entries = spec.GetVariableMethodList().GetCount() + spec.GetOperatorList().GetCount();
    for (const CVariable* object : spec.GetWorldObjectList())
        entries += 1 + object->GetMethodList().GetCount();
    return entries;
}

class LibraryLimitTest : public LibraryFileTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LibraryLimitTest, ACountAboveItsLimitIsAFailedReadThatCreatesNothing) {
    const LimitCase& c = GetParam();
    const auto file = [&](int count) { return kName + c.fileToCount + std::to_string(count) + "\n"; };
    CTargetSpec spec;
    EXPECT_TRUE(spec.Load(Write(file(c.limit)))) << c.what;
    EXPECT_EQ(CountEntries(spec), c.others + c.limit) << c.what;
    EXPECT_FALSE(spec.Load(Write(file(c.limit + 1)))) << c.what;
    EXPECT_EQ(CountEntries(spec), c.others) << c.what;
    EXPECT_EQ(spec.GetTargetName(), u"T") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryLimitTest,
    ::testing::Values(
        LimitCase{"variable methods", "[Variable]\nMethodCount=", CTargetSpec::kMaxMethodCount, 0},
        LimitCase{"own methods",
                  "[WorldOut]\nCount=1\n[WorldOut0]\nMethodCount=", CTargetSpec::kMaxMethodCount, 1},
        LimitCase{"operators", "[Variable]\nOperatorCount=", CTargetSpec::kMaxOperatorCount, 0},
        LimitCase{"world inputs", "[WorldIn]\nCount=", CTargetSpec::kMaxWorldObjectCount, 0},
        LimitCase{"world outputs", "[WorldOut]\nCount=", CTargetSpec::kMaxWorldObjectCount, 0}));

TEST(TargetSpecLimitTest, EveryCodeAndObjectOfAnImageFits) {
    EXPECT_EQ(CTargetSpec::kMaxMethodCount, 64);
    EXPECT_EQ(CTargetSpec::kMaxOperatorCount, 128);
    EXPECT_EQ(CTargetSpec::kMaxWorldObjectCount, 255);
}

TEST_F(LibraryFileTest, AFolderOrAnOversizedFileReadsAsMissing) {
    CTargetSpec spec;
    EXPECT_FALSE(spec.Load(kv::T(dir_.Path())));
    EXPECT_EQ(spec.GetTargetName(), u"");

    std::string huge = kName;
    huge.resize(kv::kMaxIniFileSize + 1, '\n');
    EXPECT_FALSE(spec.Load(Write(huge)));
    EXPECT_EQ(spec.GetTargetName(), u"");
}

// A program installed in a folder whose name is no UTF-8 finds its libraries all the same.
TEST_F(LibraryFileTest, ANameThatIsNoUtf8Reads) {
    const std::string path = dir_.File("Kr\xE4ne.kvtlib");
    WriteBytes(path, kDemoLibrary);
    CTargetSpec spec;
    EXPECT_TRUE(spec.Load(kv::DecodeFileName(path)));
    EXPECT_EQ(spec.GetTargetName(), u"Demo controller");
}

TEST_F(LibraryFileTest, AReadOnlyFileReads) {
    const Text path = Write(kDemoLibrary);
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    CTargetSpec spec;
    EXPECT_TRUE(spec.Load(path));
    EXPECT_EQ(ReadBytes(path_), kDemoLibrary);
}

}  // namespace
