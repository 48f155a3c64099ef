// Promote and demote of every ordered list of the model.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/DesignFixture.h"

namespace {

using kv::test::DesignFixture;
using Elements = std::vector<const void*>;

// The element itself, or for none an object of the same kind that the list does not hold.
template <class T>
T* Element(const void* element, T& stranger) {
    return element ? static_cast<T*>(const_cast<void*>(element)) : &stranger;
}

template <class T>
Elements ElementsOf(const ObList<T>& list) {
    return Elements(list.begin(), list.end());
}

// One ordered list of the design: how to give it exactly three elements, how to move one, how to read
// its order.
struct ListCase {
    const char* name;
    std::function<void(DesignFixture&)> fillToThree;
    std::function<bool(DesignFixture&, const void*, bool, bool)> move;
    std::function<Elements(DesignFixture&)> order;
};

const ListCase kLists[] = {
    {"Objects", [](DesignFixture&) {},
     [](DesignFixture& f, const void* e, bool up, bool apply) {
         CVariable stranger;
         return f.doc.MoveObject(Element<CVariable>(e, stranger), up, apply);
     },
     [](DesignFixture& f) { return ElementsOf(f.doc.GetObjectList()); }},
    {"States", [](DesignFixture& f) { f.machine->NewState(); },
     [](DesignFixture& f, const void* e, bool up, bool apply) {
         CState stranger;
         return f.machine->MoveState(Element<CState>(e, stranger), up, apply);
     },
     [](DesignFixture& f) { return ElementsOf(f.machine->GetStateList()); }},
    {"Branches",
     [](DesignFixture& f) {
         f.s->NewBranch();
         f.s->NewBranch();
     },
     [](DesignFixture& f, const void* e, bool up, bool apply) {
         CBranch stranger;
         return f.s->MoveBranch(Element<CBranch>(e, stranger), up, apply);
     },
     [](DesignFixture& f) { return ElementsOf(f.s->GetBranchList()); }},
    {"Operations",
     [](DesignFixture& f) {
         f.s->GetOnEnter()->AddOperation(new COperation);
         f.s->GetOnEnter()->AddOperation(new COperation);
     },
     [](DesignFixture& f, const void* e, bool up, bool apply) {
         COperation stranger;
         return f.s->GetOnEnter()->MoveOperation(Element<COperation>(e, stranger), up, apply);
     },
     [](DesignFixture& f) { return ElementsOf(f.s->GetOnEnter()->GetOperationList()); }},
    {"Terms",
     [](DesignFixture& f) {
         f.b->GetCondition()->AddTerm(new CProductTerm);
         f.b->GetCondition()->AddTerm(new CProductTerm);
     },
     [](DesignFixture& f, const void* e, bool up, bool apply) {
         CProductTerm stranger;
         return f.b->MoveTerm(Element<CProductTerm>(e, stranger), up, apply);
     },
     [](DesignFixture& f) { return ElementsOf(f.b->GetCondition()->GetTermList()); }},
    {"Products",
     [](DesignFixture& f) {
         f.term->AddProduct(new CProduct);
         f.term->AddProduct(new CProduct);
     },
     [](DesignFixture& f, const void* e, bool up, bool apply) {
         CProduct stranger;
         return f.term->MoveProduct(Element<CProduct>(e, stranger), up, apply);
     },
     [](DesignFixture& f) { return ElementsOf(f.term->GetProductList()); }},
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

struct Move {
    int index;  // of the element moved, -1 for one the list does not hold
    bool up;
    bool apply;
    bool result;
    std::vector<int> order;  // the new order as indices into the old one
};

// With apply the design is marked before the move is tried, so also when it proves impossible.
const Move kMoves[] = {
    {0, true, false, false, {0, 1, 2}}, {0, true, true, false, {0, 1, 2}},
    {2, false, true, false, {0, 1, 2}}, {1, true, false, true, {0, 1, 2}},
    {1, false, false, true, {0, 1, 2}}, {1, true, true, true, {1, 0, 2}},
    {1, false, true, true, {0, 2, 1}},  {2, true, true, true, {0, 2, 1}},
    {-1, true, true, false, {0, 1, 2}}, {-1, false, false, false, {0, 1, 2}},
};

class MoveTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(MoveTest, MovesOnePlaceAndMarksExactlyWhenApplied) {
    const ListCase& list = GetParam();
    for (const Move& move : kMoves) {
        SCOPED_TRACE(::testing::Message()
                     << "index " << move.index << " up " << move.up << " apply " << move.apply);
        DesignFixture f;
        list.fillToThree(f);
        const Elements before = list.order(f);
        ASSERT_EQ(before.size(), 3u);
        f.doc.SetModified(false);

        const void* element = move.index < 0 ? nullptr : before[move.index];
        EXPECT_EQ(list.move(f, element, move.up, move.apply), move.result);
        Elements expected;
        for (int i : move.order) expected.push_back(before[i]);
        EXPECT_EQ(list.order(f), expected);
        EXPECT_EQ(f.doc.IsModified(), move.apply);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, MoveTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
