#include "platform/MoveList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item {
    int id;
};

std::vector<int> Ids(const ObList<Item>& list) {
    std::vector<int> ids;
    for (Item* item : list) ids.push_back(item->id);
    return ids;
}

class MoveListTest : public ::testing::Test {
protected:
    void Fill(int n) {
        for (int i = 0; i < n; ++i) list.AddTail(&items[i]);
    }
    Item items[3] = {{1}, {2}, {3}};
    ObList<Item> list;
};

TEST_F(MoveListTest, OneElementCannotMoveEitherWay) {
    Fill(1);
    for (bool apply : {false, true}) {
        EXPECT_FALSE(MoveListObject(list, &items[0], true, apply));
        EXPECT_FALSE(MoveListObject(list, &items[0], false, apply));
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{1}));
}

TEST_F(MoveListTest, EndsRefuseToMoveOutward) {
    Fill(3);
    EXPECT_FALSE(MoveListObject(list, &items[0], true, true));
    EXPECT_FALSE(MoveListObject(list, &items[2], false, true));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(MoveListTest, PromoteSwapsWithThePreviousElement) {
    Fill(3);
    EXPECT_TRUE(MoveListObject(list, &items[1], true, true));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(MoveListObject(list, &items[0], false, true));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 1}));
}

TEST_F(MoveListTest, PositionsKeepTheirNodesAcrossASwap) {
    Fill(3);
    auto second = list.FindIndex(1);
    EXPECT_TRUE(MoveListEntry(list, second, true, true));
    EXPECT_EQ(ObList<Item>::GetAt(second)->id, 1);
    EXPECT_EQ(list.FindIndex(1), second);
}

TEST_F(MoveListTest, WithoutApplyNothingChanges) {
    Fill(3);
    EXPECT_TRUE(MoveListObject(list, &items[1], true, false));
    EXPECT_TRUE(MoveListObject(list, &items[1], false, false));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(MoveListTest, MovesTheFirstOccurrenceAndRefusesStrangers) {
    list.AddTail(&items[0]);
    list.AddTail(&items[1]);
    list.AddTail(&items[0]);
    EXPECT_TRUE(MoveListObject(list, &items[0], false, true));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 1, 1}));
    Item stranger{9};
    EXPECT_FALSE(MoveListObject(list, &stranger, true, false));
}

TEST(ObListTest, RemoveKeepsLinksConsistent) {
    Item a{1}, b{2}, c{3};
    ObList<Item> list;
    list.AddTail(&b);
    list.AddHead(&a);
    auto last = list.AddTail(&c);
    list.RemoveAt(list.Find(&b));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
    list.RemoveAt(last);
    EXPECT_EQ(list.GetTail(), &a);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.IndexOf(&c), -1);
}

}  // namespace
