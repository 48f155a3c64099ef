// Comparing target descriptions list by list and making one equal to another.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/Variable.h"
#include "support/DesignBuilder.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/TargetSpec.h"

namespace {

using kv::test::AddTargetMethods;
using kv::test::AddTargetOperators;

using Entry = kv::test::TargetEntry;

struct World {
    int type;
    const char16_t* name;
    int subId;
};

void AddWorld(CTargetSpec& spec, const std::vector<World>& objects) {
    for (const World& world : objects) {
        auto* object = new CVariable(nullptr, world.type, world.name);
        object->SetSubID(world.subId);
        spec.GetWorldObjectList().AddTail(object);
    }
}

// "id:format" of every entry, or "type/subId/name" of every world object, joined by "|".
std::string Describe(const CMethod* method) {
    return std::to_string(method->GetID()) + ":" + kv::ToUtf8(method->GetFormat());
}
std::string Describe(const COperator* op) {
    return std::to_string(op->GetID()) + ":" + kv::ToUtf8(op->GetFormat());
}
std::string Describe(const CVariable* object) {
    return std::to_string(object->GetType()) + "/" + std::to_string(object->GetSubID()) + "/" +
           kv::ToUtf8(object->GetName());
}
template <class T>
std::string Describe(const ObList<T>& list) {
    std::string text;
    for (const T* entry : list) text += (text.empty() ? "" : "|") + Describe(entry);
    return text;
}

constexpr int kIn = CVariable::kWorldInput;
constexpr int kOut = CVariable::kWorldOutput;

struct DiffCase {
    const char* name;
    std::vector<Entry> own;
    std::vector<Entry> other;
    const char* ownAfter;
    const char* added;
    const char* removed;
};

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryDiffTest : public testing::TestWithParam<DiffCase> {};

// Methods and operators follow the same rules; each case runs on both lists.
TEST_P(EntryDiffTest, MethodsAndOperators) {
    const DiffCase& c = GetParam();
    CTargetSpec own, other;
    AddTargetMethods(own, c.own);
    AddTargetMethods(other, c.other);
    AddTargetOperators(own, c.own);
    AddTargetOperators(other, c.other);

    ObList<CMethod> addedMethods, removedMethods;
    const bool methodsDiffer = own.DiffMethods(other, addedMethods, removedMethods);
    EXPECT_EQ(Describe(own.GetVariableMethodList()), c.ownAfter);
    EXPECT_EQ(Describe(addedMethods), c.added);
    EXPECT_EQ(Describe(removedMethods), c.removed);
    EXPECT_EQ(methodsDiffer, !addedMethods.IsEmpty() || !removedMethods.IsEmpty());

    ObList<COperator> addedOperators, removedOperators;
    const bool operatorsDiffer = own.DiffOperators(other, addedOperators, removedOperators);
    EXPECT_EQ(Describe(own.GetOperatorList()), c.ownAfter);
    EXPECT_EQ(Describe(addedOperators), c.added);
    EXPECT_EQ(Describe(removedOperators), c.removed);
    EXPECT_EQ(operatorsDiffer, methodsDiffer);
    EXPECT_EQ(Describe(other.GetOperatorList()), Describe(other.GetVariableMethodList()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EntryDiffTest,
    testing::Values(
        DiffCase{"Equal", {{1, u"=="}, {2, u"<"}}, {{1, u"=="}, {2, u"<"}}, "1:==|2:<", "", ""},
        DiffCase{"BlanksAndCaseDoNotCount", {{1, u"= Arg0"}}, {{1, u"=ARG0 "}}, "1:= Arg0", "", ""},
        DiffCase{"TabsDo", {{1, u"=\tArg0"}}, {{1, u"=Arg0"}}, "1:=\tArg0", "1:=Arg0", "1:=\tArg0"},
        DiffCase{"OtherIdIsRemovedAndAdded", {{1, u"<"}}, {{2, u"<"}}, "1:<", "2:<", "1:<"},
        DiffCase{"OwnDuplicatesGoTheFirstStays",
                 {{1, u"A"}, {1, u"a"}, {2, u"B"}, {2, u" B"}},
                 {{1, u"A"}, {2, u"B"}},
                 "1:A|2:B",
                 "",
                 ""},
        DiffCase{"OthersDuplicatesAreAllAdded", {}, {{3, u">"}, {3, u" > "}}, "", "3:>|3: > ", ""},
        DiffCase{"OrdersAreKept",
                 {{1, u"a"}, {2, u"b"}, {3, u"c"}},
                 {{4, u"d"}, {2, u"b"}, {5, u"e"}},
                 "1:a|2:b|3:c",
                 "4:d|5:e",
                 "1:a|3:c"}),
    [](const testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// The result lists forget what they held before; they own nothing, so nothing is deleted.
TEST(TargetApplyTest, DiffEmptiesTheResultListsFirst) {
    CTargetSpec own, other;
    AddTargetMethods(own, {{1, u"a"}});
    AddTargetMethods(other, {{1, u"a"}});
    CMethod stranger;
    ObList<CMethod> added, removed;
    added.AddTail(&stranger);
    removed.AddTail(&stranger);
    EXPECT_FALSE(own.DiffMethods(other, added, removed));
    EXPECT_TRUE(added.IsEmpty());
    EXPECT_TRUE(removed.IsEmpty());
}

// The results point into the two descriptions themselves.
TEST(TargetApplyTest, ResultsPointIntoTheDescriptions) {
    CTargetSpec own, other;
    AddTargetOperators(own, {{1, u"=="}});
    AddTargetOperators(other, {{2, u"<"}});
    ObList<COperator> added, removed;
    EXPECT_TRUE(own.DiffOperators(other, added, removed));
    EXPECT_EQ(added.GetHead(), other.GetOperatorList().GetHead());
    EXPECT_EQ(removed.GetHead(), own.GetOperatorList().GetHead());
}

struct WorldCase {
    const char* name;
    std::vector<World> own;
    std::vector<World> other;
    const char* added;
    const char* removed;
};

void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldDiffTest : public testing::TestWithParam<WorldCase> {};

TEST_P(WorldDiffTest, ByTypeSubIdAndName) {
    const WorldCase& c = GetParam();
    CTargetSpec own, other;
    AddWorld(own, c.own);
    AddWorld(other, c.other);
    const std::string before = Describe(own.GetWorldObjectList());
    ObList<CVariable> added, removed;
    EXPECT_EQ(own.DiffWorldObjects(other, added, removed), *c.added || *c.removed);
    EXPECT_EQ(Describe(added), c.added);
    EXPECT_EQ(Describe(removed), c.removed);
    EXPECT_EQ(Describe(own.GetWorldObjectList()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldDiffTest,
    testing::Values(
        WorldCase{"Equal", {{kIn, u"Button", 0}}, {{kIn, u"Button", 0}}, "", ""},
        WorldCase{"NameBlanksAndCase", {{kIn, u"Push Button", 0}}, {{kIn, u"PUSHBUTTON", 0}}, "", ""},
        WorldCase{"Renamed", {{kOut, u"Lamp", 1}}, {{kOut, u"Light", 1}}, "4/1/Light", "4/1/Lamp"},
        WorldCase{"StubChanged", {{kOut, u"Lamp", 1}}, {{kOut, u"Lamp", 2}}, "4/2/Lamp", "4/1/Lamp"},
        WorldCase{"TypeChanged", {{kIn, u"Lamp", 1}}, {{kOut, u"Lamp", 1}}, "4/1/Lamp", "3/1/Lamp"},
        WorldCase{"NoDuplicatePass", {{kIn, u"A", 0}, {kIn, u"a", 0}}, {}, "", "3/0/A|3/0/a"}),
    [](const testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

// The supported methods of world objects play no part in their equality.
TEST(TargetApplyTest, FindWorldObjectIgnoresMethods) {
    CTargetSpec spec;
    AddWorld(spec, {{kIn, u"Button", 0}, {kOut, u"Lamp", 1}, {kOut, u"lamp", 1}});
    CVariable probe(nullptr, kOut, u" LAMP");
    probe.SetSubID(1);
    AddTargetMethods(spec, {{7, u"Blink()"}});
    probe.SetMethods(spec.GetVariableMethodList(), false);
    EXPECT_EQ(spec.FindWorldObject(&probe), ObList<CVariable>::GetAt(spec.GetWorldObjectList().FindIndex(1)));
    probe.SetSubID(2);
    EXPECT_EQ(spec.FindWorldObject(&probe), nullptr);
}

TEST(TargetApplyTest, RemoveDeletesTheFirstEqualEntryOnly) {
    CTargetSpec spec;
    AddTargetOperators(spec, {{1, u"=="}, {2, u"<"}, {2, u" < "}});
    COperator probe;
    probe.SetID(2);
    probe.SetFormat(u"<");
    EXPECT_TRUE(spec.RemoveOperator(&probe));
    EXPECT_EQ(Describe(spec.GetOperatorList()), "1:==|2: < ");
    // The entry itself may be passed: it is the one that goes.
    EXPECT_TRUE(spec.RemoveOperator(spec.GetOperatorList().GetHead()));
    EXPECT_EQ(Describe(spec.GetOperatorList()), "2: < ");

    AddTargetMethods(spec, {{1, u"a"}});
    CMethod other;
    other.SetID(1);
    other.SetFormat(u"b");
    EXPECT_FALSE(spec.RemoveMethod(&other));
    EXPECT_EQ(Describe(spec.GetVariableMethodList()), "1:a");
}

TEST(TargetApplyTest, RemoveWorldObjectWithoutAnEqualOneChangesNothing) {
    CTargetSpec spec;
    AddWorld(spec, {{kIn, u"Button", 0}, {kOut, u"Lamp", 1}});
    CVariable stranger(nullptr, kOut, u"Lamp");
    stranger.SetSubID(3);
    EXPECT_FALSE(spec.RemoveWorldObject(&stranger));
    EXPECT_EQ(Describe(spec.GetWorldObjectList()), "3/0/Button|4/1/Lamp");
    stranger.SetSubID(1);
    EXPECT_TRUE(spec.RemoveWorldObject(&stranger));
    EXPECT_EQ(Describe(spec.GetWorldObjectList()), "3/0/Button");
}

// Added entries are new objects: the copies of methods belong to no object, a world object's copy has
// its texts, document, numbers and copies of its methods.
TEST(TargetApplyTest, AddAppendsCopies) {
    CTargetSpec spec, source;
    AddTargetMethods(source, {{4, u"= 0"}});
    CMethod* method = source.GetVariableMethodList().GetHead();
    CVariable owner;
    method->SetOwner(&owner);
    spec.AddMethod(method);
    ASSERT_EQ(spec.GetVariableMethodList().GetCount(), 1);
    CMethod* methodCopy = spec.GetVariableMethodList().GetHead();
    EXPECT_NE(methodCopy, method);
    EXPECT_EQ(methodCopy->GetOwner(), nullptr);
    EXPECT_TRUE(methodCopy->IsEqual(method));

    CVariable lamp(nullptr, kOut, u"Lamp");
    lamp.SetComment(u"Red");
    lamp.SetSubID(5);
    lamp.SetValue(1);
    lamp.SetMethods(source.GetVariableMethodList(), false);
    spec.AddWorldObject(&lamp);
    CVariable* copy = spec.GetWorldObjectList().GetTail();
    ASSERT_NE(copy, &lamp);
    EXPECT_EQ(Describe(copy), "4/5/Lamp");
    EXPECT_EQ(copy->GetComment(), u"Red");
    EXPECT_EQ(copy->GetValue(), 1);
    EXPECT_EQ(Describe(copy->GetMethodList()), "4:= 0");
    EXPECT_NE(copy->GetMethodList().GetHead(), lamp.GetMethodList().GetHead());
}

// Kept entries stay in their order, the missing ones follow as copies in the source's order; the
// source is only read.
TEST(TargetApplyTest, ApplyBringsEveryListInLine) {
    CTargetSpec spec, source;
    AddTargetMethods(spec, {{1, u"a"}, {2, u"b"}, {1, u"A"}, {3, u"c"}});
    AddTargetOperators(spec, {{1, u"=="}, {2, u"<"}});
    AddWorld(spec, {{kIn, u"Button", 0}, {kOut, u"Lamp", 1}});
    AddTargetMethods(source, {{5, u"e"}, {3, u"c"}, {4, u"d"}, {1, u"a"}});
    AddTargetOperators(source, {{3, u">"}, {2, u"<"}, {3, u" > "}});
    AddWorld(source, {{kOut, u"Light", 1}, {kIn, u"Button", 0}});
    CMethod* keptMethod = spec.GetVariableMethodList().GetHead();

    spec.Apply(source);
    EXPECT_EQ(Describe(spec.GetVariableMethodList()), "1:a|3:c|5:e|4:d");
    EXPECT_EQ(spec.GetVariableMethodList().GetHead(), keptMethod);
    EXPECT_EQ(Describe(spec.GetOperatorList()), "2:<|3:>|3: > ");
    EXPECT_EQ(Describe(spec.GetWorldObjectList()), "3/0/Button|4/1/Light");
    EXPECT_NE(spec.GetWorldObjectList().GetTail(), source.GetWorldObjectList().GetHead());
    EXPECT_FALSE(spec.IsLoaded());

    EXPECT_EQ(Describe(source.GetVariableMethodList()), "5:e|3:c|4:d|1:a");
    EXPECT_EQ(Describe(source.GetOperatorList()), "3:>|2:<|3: > ");

    // The second copy of an operator that the source held twice goes at the next comparison.
    ObList<COperator> added, removed;
    EXPECT_FALSE(spec.DiffOperators(source, added, removed));
    EXPECT_EQ(Describe(spec.GetOperatorList()), "2:<|3:>");
}

TEST(TargetApplyTest, ApplyWithEmptyListsEmptiesAllThree) {
    CTargetSpec spec, source;
    AddTargetMethods(spec, {{1, u"a"}});
    AddTargetOperators(spec, {{1, u"=="}});
    AddWorld(spec, {{kIn, u"Button", 0}});
    spec.Apply(source);
    EXPECT_TRUE(spec.GetVariableMethodList().IsEmpty());
    EXPECT_TRUE(spec.GetOperatorList().IsEmpty());
    EXPECT_TRUE(spec.GetWorldObjectList().IsEmpty());
}

TEST(TargetApplyTest, ApplyOfEqualListsKeepsEveryEntry) {
    CTargetSpec spec, source;
    AddTargetMethods(spec, {{1, u"a"}});
    AddTargetOperators(spec, {{1, u"=="}});
    AddWorld(spec, {{kIn, u"Button", 0}});
    AddTargetMethods(source, {{1, u"A"}});
    AddTargetOperators(source, {{1, u" =="}});
    AddWorld(source, {{kIn, u"button", 0}});
    const CMethod* method = spec.GetVariableMethodList().GetHead();
    const COperator* op = spec.GetOperatorList().GetHead();
    const CVariable* button = spec.GetWorldObjectList().GetHead();
    spec.Apply(source);
    EXPECT_EQ(Describe(spec.GetVariableMethodList()), "1:a");
    EXPECT_EQ(spec.GetVariableMethodList().GetHead(), method);
    EXPECT_EQ(spec.GetOperatorList().GetHead(), op);
    EXPECT_EQ(spec.GetWorldObjectList().GetHead(), button);
    EXPECT_EQ(spec.GetWorldObjectList().GetCount(), 1);
}

}  // namespace
