#include "target/Method.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/Variable.h"
#include "target/Operator.h"

namespace {

struct EqualityCase {
    int id1;
    const char16_t* format1;
    int id2;
    const char16_t* format2;
    bool equal;
};

// Shown in test names: tabs spelt out so that names stay on one line.
std::string Shown(const char16_t* text) {
    return kv::ToUtf8(kv::ReplaceAll(text, u"\t", u"\\t"));
}

void PrintTo(const EqualityCase& c, std::ostream* os) {
    *os << c.id1 << " '" << Shown(c.format1) << "' vs " << c.id2 << " '" << Shown(c.format2) << "'";
}

class EntryEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

// Methods and operators follow the same value rule, so one table serves both.
TEST_P(EntryEqualityTest, MethodsAndOperatorsCompareIdAndFormatWithoutBlanksOrCase) {
    const EqualityCase& c = GetParam();
    CMethod m1, m2;
    m1.SetID(c.id1);
    m1.SetFormat(c.format1);
    m2.SetID(c.id2);
    m2.SetFormat(c.format2);
    EXPECT_EQ(m1.IsEqual(&m2), c.equal);
    EXPECT_EQ(m2.IsEqual(&m1), c.equal);

    COperator o1, o2;
    o1.SetID(c.id1);
    o1.SetFormat(c.format1);
    o2.SetID(c.id2);
    o2.SetFormat(c.format2);
    EXPECT_EQ(o1.IsEqual(&o2), c.equal);
}

INSTANTIATE_TEST_SUITE_P(Table, EntryEqualityTest,
                         ::testing::Values(EqualityCase{3, u"Set( Arg0 )", 3, u"set(arg0)", true},
                                           EqualityCase{3, u"Set( Arg0 )", 4, u"set(arg0)", false},
                                           EqualityCase{1, u"Arg0 + Arg1", 1, u"arg0+ARG1", true},
                                           EqualityCase{1, u"a\tb", 1, u"ab", false},
                                           EqualityCase{1, u"a\tb", 1, u"A\t b", true},
                                           EqualityCase{0, u"", 0, u"   ", true},
                                           EqualityCase{0, u"<", 0, u"<=", false}));

struct UsesArgCase {
    const char16_t* format;
    int n;
    bool uses;
};

void PrintTo(const UsesArgCase& c, std::ostream* os) {
    *os << "'" << Shown(c.format) << "' " << c.n;
}

class UsesArgTest : public ::testing::TestWithParam<UsesArgCase> {};

TEST_P(UsesArgTest, FindsTheNeedleAsACaseSensitiveSubstring) {
    const UsesArgCase& c = GetParam();
    CMethod method;
    method.SetFormat(c.format);
    EXPECT_EQ(method.UsesArg(c.n), c.uses);
    EXPECT_EQ(method.GetFormat(), c.format);
}

INSTANTIATE_TEST_SUITE_P(Table, UsesArgTest,
                         ::testing::Values(UsesArgCase{u"Arg0 := Arg1", 0, true},
                                           UsesArgCase{u"Arg0 := Arg1", 1, true},
                                           UsesArgCase{u"Arg0 := Arg1", 2, false},
                                           UsesArgCase{u"Arg12", 1, true}, UsesArgCase{u"arg1", 1, false},
                                           UsesArgCase{u"", 0, false}, UsesArgCase{u"Arg-1", -1, true}));

TEST(MethodTest, CopyFromDropsTheOwnerAndOwnerPlaysNoPartInEquality) {
    CVariable owner;
    CMethod source;
    source.SetID(7);
    source.SetFormat(u"= Arg0");
    source.SetOwner(&owner);

    CMethod copy;
    copy.SetOwner(&owner);
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_EQ(copy.GetID(), 7);
    EXPECT_EQ(copy.GetFormat(), u"= Arg0");
    EXPECT_TRUE(copy.IsEqual(&source));
}

TEST(OperatorTest, CopyFromTakesIdAndFormat) {
    COperator source;
    source.SetID(5);
    source.SetFormat(u" >= ");
    COperator copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetID(), 5);
    EXPECT_EQ(copy.GetFormat(), u" >= ");
}

TEST(MethodListTextTest, ListsOneMethodALineWithNewValueBeforeAssignments) {
    EXPECT_EQ(GetMethodListText(nullptr), u"No methods defined");
    ObList<CMethod> methods;
    EXPECT_EQ(GetMethodListText(&methods), u"No methods defined");

    std::vector<std::unique_ptr<CMethod>> owned;
    for (const char16_t* format : {u"=Arg0", u"Inc", u"", u" =x", u"="}) {
        owned.push_back(std::make_unique<CMethod>());
        owned.back()->SetFormat(format);
        methods.AddTail(owned.back().get());
    }
    EXPECT_EQ(GetMethodListText(&methods), u"NewValue =Arg0\r\nInc\r\n\r\n =x\r\nNewValue =\r\n");
}

}  // namespace
