#include "model/Branch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DesignFixture.h"

namespace {

using kv::test::DesignFixture;

TEST(ProductTest, TextTable) {
    DesignFixture f;
    struct Case {
        CVariable* left;
        CVariable* right;
        int operatorId;
        const char16_t* text;
    } cases[] = {
        {f.v, f.w, 1, u"V == W"},
        {f.v, f.w, 2, u"V < W"},
        {f.v, f.w, 7, u"VW"},
        {f.v, nullptr, 1, u"[missing operand]"},
        {nullptr, f.w, 1, u"[missing operand]"},
    };
    for (const Case& c : cases) {
        f.comparison->SetLOperand(c.left);
        f.comparison->SetROperand(c.right);
        f.comparison->SetOperatorID(c.operatorId);
        EXPECT_EQ(f.comparison->GetText(), c.text);
    }
    CProduct detached;
    detached.SetLOperand(f.v);
    detached.SetROperand(f.w);
    EXPECT_EQ(detached.GetText(), u"[missing operand]");
}

TEST(ProductTest, OperatorIsTheFirstOfTheTargetWithTheId) {
    DesignFixture f;
    auto* twin = new COperator;
    twin->SetID(1);
    f.doc.GetTargetSpec().GetOperatorList().AddTail(twin);
    EXPECT_EQ(f.comparison->GetOperator(), f.equal);
    f.comparison->SetOperatorID(0);
    EXPECT_EQ(f.comparison->GetOperator(), nullptr);
}

// Each comparison reads as its letter: the left operand is named so, the right one has no name and
// the operator ID is one the target lacks.
class ConditionTextTest : public ::testing::Test {
protected:
    void Build(const std::vector<std::u16string>& terms) {
        for (const std::u16string& letters : terms) {
            auto* term = new CProductTerm;
            f.b->GetCondition()->AddTerm(term);
            for (char16_t letter : letters) {
                auto* product = new CProduct;
                term->AddProduct(product);
                product->SetLOperand(Letter(letter));
                product->SetROperand(&nameless);
            }
        }
    }
    CVariable* Letter(char16_t letter) {
        letters.push_back(std::make_unique<CVariable>(nullptr, CVariable::kVariable, Text(1, letter)));
        return letters.back().get();
    }
    DesignFixture f;
    CVariable nameless;
    std::vector<std::unique_ptr<CVariable>> letters;
};

TEST_F(ConditionTextTest, Table) {
    struct Case {
        std::vector<std::u16string> terms;
        const char16_t* text;
        int maxTermLength;
    } cases[] = {
        {{}, u"", 0},
        {{u"a"}, u"a", 1},
        {{u"ab"}, u"(a)&&(b)", 2},
        {{u"ab", u"c"}, u"((a)&&(b))||(c)", 2},
        {{u"", u"c"}, u"()||(c)", 1},
        {{u"a", u"abc", u"ab"}, u"(a)||((a)&&(b)&&(c))||((a)&&(b))", 3},
    };
    for (const Case& c : cases) {
        while (!f.b->GetCondition()->GetTermList().IsEmpty()) {
            f.b->GetCondition()->RemoveTermAt(f.b->GetCondition()->GetFirstTermPosition());
        }
        Build(c.terms);
        EXPECT_EQ(f.b->GetCondition()->GetText(), c.text);
        EXPECT_EQ(f.b->GetCondition()->GetMaxTermLength(), c.maxTermLength);
    }
}

TEST(BranchTest, TermsAndProductsKnowTheirParentsAndDocument) {
    DesignFixture f;
    auto pos = f.b->GetCondition()->GetFirstTermPosition();
    EXPECT_EQ(f.b->GetCondition()->GetNextTerm(pos), f.term);
    EXPECT_EQ(pos, nullptr);
    auto productPos = f.term->GetFirstProductPosition();
    EXPECT_EQ(f.term->GetNextProduct(productPos), f.comparison);
    EXPECT_EQ(f.term->GetParent(), f.b->GetCondition());
    EXPECT_EQ(f.comparison->GetTerm(), f.term);
    EXPECT_EQ(f.comparison->GetDoc(), &f.doc);
    EXPECT_EQ(f.b->GetDoc(), &f.doc);
}

TEST(BranchTest, ReferenceRules) {
    DesignFixture f;
    ReferenceList refs;
    f.b->GetReferenceList(f.t, refs);  // its Goto
    f.b->GetReferenceList(f.s, refs);
    ASSERT_EQ(refs.GetCount(), 1);
    EXPECT_EQ(refs.GetHead(), f.b);

    refs.RemoveAll();
    f.comparison->SetROperand(f.v);
    f.b->GetReferenceList(f.v, refs);  // both operands: once
    ASSERT_EQ(refs.GetCount(), 1);
    EXPECT_EQ(refs.GetHead(), f.comparison);

    refs.RemoveAll();
    COperator sameAsEqual;
    sameAsEqual.SetID(1);
    sameAsEqual.SetFormat(u"==");
    f.b->GetReferenceList(&sameAsEqual, refs);
    f.b->GetReferenceList(f.less, refs);
    f.b->GetReferenceList(f.assign, refs);  // nothing in a branch refers to a method
    ASSERT_EQ(refs.GetCount(), 1);
    EXPECT_EQ(refs.GetHead(), f.comparison);

    refs.RemoveAll();
    f.comparison->SetOperatorID(7);  // an operator the target lacks refers to none
    f.b->GetReferenceList(&sameAsEqual, refs);
    EXPECT_TRUE(refs.IsEmpty());
}

}  // namespace
