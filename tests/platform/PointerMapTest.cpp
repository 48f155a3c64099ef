#include "platform/PointerMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Far more keys than the first table holds, at the addresses of neighbouring objects: every growth keeps
// every entry, and no key is found that was not entered.
TEST(PointerMapTest, KeepsEveryEntryAcrossGrowth) {
    std::vector<std::uint64_t> objects(100'000);
    kv::PointerMap<std::uint32_t> map;
    for (std::uint32_t i = 0; i < objects.size(); i += 2) EXPECT_TRUE(map.Insert(&objects[i], i));
    EXPECT_EQ(map.Size(), objects.size() / 2);
    for (std::uint32_t i = 0; i < objects.size(); ++i) {
        const std::uint32_t* value = map.Find(&objects[i]);
        if (i % 2 == 0) {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(*value, i);
        } else {
            EXPECT_EQ(value, nullptr) << i;
        }
    }
}

// Keys a mebibyte apart, as objects between long texts would be, share all their low bits: they must
// still spread over the table instead of piling up on one run of slots (which would make every insert
// walk the whole pile). Keys are never dereferenced.
TEST(PointerMapTest, KeysFarApartStillFindTheirSlotsAtOnce) {
    constexpr std::uintptr_t kKeys = 200'000;
    kv::PointerMap<std::uintptr_t> map;
    for (std::uintptr_t i = 1; i <= kKeys; ++i)
        EXPECT_TRUE(map.Insert(reinterpret_cast<const void*>(i << 20), i));
    for (std::uintptr_t i = 1; i <= kKeys; ++i) {
        const std::uintptr_t* value = map.Find(reinterpret_cast<const void*>(i << 20));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, i);
    }
    EXPECT_EQ(map.Find(reinterpret_cast<const void*>((kKeys + 1) << 20)), nullptr);
}

TEST(PointerMapTest, InsertRefusesAKeyItHoldsAndAssignReplacesItsValue) {
    int a = 0;
    int b = 0;
    kv::PointerMap<int> map;
    map.Reserve(1000);
    EXPECT_TRUE(map.Insert(&a, 1));
    EXPECT_FALSE(map.Insert(&a, 2));
    EXPECT_EQ(*map.Find(&a), 1);
    map.Assign(&a, 3);
    map.Assign(&b, 4);
    EXPECT_EQ(*map.Find(&a), 3);
    EXPECT_EQ(*map.Find(&b), 4);
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_TRUE(map.Contains(&b));
}

}  // namespace
