/*
 * Checks that OrderedMap iterates in insertion order through replacing and removing, and that
 * lookups still hit the right entry afterwards. The failure test fixes how each method reports a
 * duplicate or absent key.
 */
#include "base/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}
}  // namespace

TEST(OrderedMapTest, KeepsInsertionOrderAcrossReplaceAndRemove) {
    OrderedMap<std::string, int> map;
    map.Add("b", 1);
    map.Add("a", 2);
    // Set on an absent key appends it, as Add does.
    map.Set("c", 3);
    map.Set("b", 10);  // a replaced key keeps its place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(map.Get("b"), 10);
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(map.Get("c"), 3);  // the index of a later key follows the removal
    // A removed key has lost its place: "a" was second and now comes last.
    map.Add("a", 4);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(OrderedMapTest, FailuresAreTheTypedOnes) {
    OrderedMap<std::string, int> map;
    map.Add("k", 1);
    try {
        map.Add("k", 2);
        // Reached only if the second Add does not throw.
        FAIL() << "duplicate key accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: k");
    }
    // An absent key makes Get throw, while TryGet returns null and Remove returns false.
    EXPECT_THROW((void)map.Get("missing"), std::out_of_range);
    EXPECT_EQ(map.TryGet("missing"), nullptr);
    EXPECT_FALSE(map.Remove("missing"));
}
