#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/StateDoc.h"
#include "model/Variable.h"
#include "stateprog/StateProgImage.h"
#include "support/ScratchDir.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/TargetSpec.h"

using kv::test::ReadBytes;

namespace {

const std::filesystem::path kLibraryFolder = std::filesystem::path(KV_SOURCE_DIR) / "res" / "targets";

std::vector<std::string> BundledLibraries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kLibraryFolder)) {
        if (entry.path().extension() == ".kvtlib")
            names.push_back(entry.path().filename().string());
    }
    return names;
}

bool LoadBundled(CTargetSpec& spec, const std::string& name) {
    return spec.Load(kv::FromUtf8((kLibraryFolder / name).string()));
}

// The arguments that each method code of the interpreter reads: both for the arithmetic of two
// values, the first for those of one value, none for constants and the steps of the variable itself.
bool ReadsArg(int code, int n) {
    if (n == 0)
        return code >= 2 && code <= 8;
    return n == 1 && code >= 2 && code <= 5;
}

void ExpectExecutable(const CMethod* method, const std::string& where) {
    const int code = method->GetID();
    EXPECT_TRUE(code >= 0 && code <= 10) << where << ": method code " << code;
    for (int n = 0; n <= kv::stateprog::kMaxArguments; ++n)
        EXPECT_EQ(method->UsesArg(n), ReadsArg(code, n)) << where << ": " << kv::ToUtf8(method->GetFormat());
}

void ExpectDistinctIds(const std::vector<int>& ids, const std::string& where) {
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << where << ": an ID repeats";
}

class BundledLibraryTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledLibraryTest, LoadsWithCodesTheInterpreterExecutes) {
    const std::string& name = GetParam();
    CTargetSpec spec;
    ASSERT_TRUE(LoadBundled(spec, name));
    EXPECT_FALSE(spec.GetTargetName().empty());
    EXPECT_EQ(spec.GetMemoryModel(), 0);
    EXPECT_GT(spec.GetProgSize(), 0);
    EXPECT_LE(spec.GetProgSize(), kv::stateprog::kMaxImageBytes);
    EXPECT_GE(spec.GetHeapSize(), kv::stateprog::HeapBytes(spec.GetWorldObjectList().GetCount(), 1));

    std::vector<int> ids;
    for (const CMethod* method : spec.GetVariableMethodList()) {
        ExpectExecutable(method, name);
        ids.push_back(method->GetID());
    }
    ExpectDistinctIds(ids, name + " variable methods");

    ids.clear();
    for (const COperator* op : spec.GetOperatorList()) {
        EXPECT_TRUE(op->GetID() >= 0 && op->GetID() <= 5) << name << ": operator code " << op->GetID();
        ids.push_back(op->GetID());
    }
    ExpectDistinctIds(ids, name + " operators");
    EXPECT_FALSE(ids.empty());
}

TEST_P(BundledLibraryTest, WorldObjectsHaveOwnStubsNamesAndMethods) {
    const std::string& name = GetParam();
    CTargetSpec spec;
    ASSERT_TRUE(LoadBundled(spec, name));
    std::set<std::pair<int, int>> stubs;
    std::set<Text> names;
    int inputs = 0;
    int outputs = 0;
    for (const CVariable* object : spec.GetWorldObjectList()) {
        const std::string where = name + " " + kv::ToUtf8(object->GetName());
        EXPECT_TRUE(stubs.emplace(object->GetType(), object->GetSubID()).second) << where << ": stub repeats";
        EXPECT_TRUE(names.insert(object->GetName()).second) << where << ": name repeats";
        EXPECT_TRUE(object->GetSubID() >= 0 && object->GetSubID() <= kv::stateprog::kSubCodeMask) << where;
        EXPECT_FALSE(object->GetComment().empty()) << where;
        for (const CMethod* method : object->GetMethodList()) ExpectExecutable(method, where);
        if (object->GetType() == CVariable::kWorldInput) {
            ++inputs;
        } else {
            ++outputs;
            EXPECT_GT(object->GetMethodList().GetCount(), spec.GetVariableMethodList().GetCount())
                << where << ": no methods of its own";
        }
    }
    EXPECT_GT(inputs, 0);
    EXPECT_GT(outputs, 0);
}

// The program finds its libraries in its own folder; the build puts a copy there and beside each test
// program.
TEST_P(BundledLibraryTest, LiesBesideTheProgramsUnchanged) {
    const std::string& name = GetParam();
    const std::string source = ReadBytes((kLibraryFolder / name).string());
    EXPECT_EQ(ReadBytes(std::string(KV_BINARY_DIR) + "/" + name), source);
    EXPECT_EQ(ReadBytes(kv::ToUtf8(CStateDoc::GetProgramDirectory()) + name), source);
}

INSTANTIATE_TEST_SUITE_P(Files, BundledLibraryTest, ::testing::ValuesIn(BundledLibraries()),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST(BundledLibrariesTest, ASmallAndALargerTargetSharingTheTrafficLight) {
    CTargetSpec small;
    CTargetSpec large;
    ASSERT_TRUE(LoadBundled(small, "KvMini4.kvtlib"));
    ASSERT_TRUE(LoadBundled(large, "KvControl16.kvtlib"));
    EXPECT_LT(small.GetProgSize(), large.GetProgSize());
    EXPECT_LT(small.GetHeapSize(), large.GetHeapSize());
    EXPECT_LT(small.GetVariableMethodList().GetCount(), large.GetVariableMethodList().GetCount());
    EXPECT_LT(small.GetOperatorList().GetCount(), large.GetOperatorList().GetCount());
    EXPECT_LT(small.GetWorldObjectList().GetCount(), large.GetWorldObjectList().GetCount());

    // A traffic light runs on either, and keeps its lamps and button when it changes target.
    const auto find = [](const CTargetSpec& spec, int type, const Text& name) -> const CVariable* {
        for (const CVariable* object : spec.GetWorldObjectList()) {
            if (object->GetType() == type && object->GetName() == name)
                return object;
        }
        return nullptr;
    };
    for (const auto& [type, name] : {std::pair{CVariable::kWorldInput, Text(u"Button")},
                                     {CVariable::kWorldOutput, Text(u"Red")},
                                     {CVariable::kWorldOutput, Text(u"Yellow")},
                                     {CVariable::kWorldOutput, Text(u"Green")}}) {
        const CVariable* inSmall = find(small, type, name);
        const CVariable* inLarge = find(large, type, name);
        ASSERT_NE(inSmall, nullptr) << kv::ToUtf8(name);
        ASSERT_NE(inLarge, nullptr) << kv::ToUtf8(name);
        EXPECT_TRUE(inSmall->IsEqual(inLarge)) << kv::ToUtf8(name);
    }
}

TEST(BundledLibrariesTest, StartANewDesign) {
    CStateDoc doc;
    ASSERT_TRUE(doc.NewDesign(kv::FromUtf8((kLibraryFolder / "KvMini4.kvtlib").string())));
    EXPECT_EQ(doc.GetObjectList().GetCount(), 6);
    EXPECT_EQ(doc.GetTargetName(), u"KV Mini 4");
}

}  // namespace
