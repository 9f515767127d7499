/*
 * Exercises a growable array through its public calls, with attention to the slots past the count,
 * which keep their old contents. Make fills an array with chosen ids and a chosen capacity, a test
 * edits it, and Ids reads back the live items for comparison. The weight of an item from Make is
 * half its id, so a search by value can be made to match fully or to miss on the weight alone.
 */
#include "core/DynamicArray.h"

#include <gtest/gtest.h>

#include "base/Errors.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using Tavro::Core::DynamicArray;

// Equality compares both fields, so {2, 5.0f} does not match the item {2, 1.0f}.
struct Point {
    int id;
    float weight;
    bool operator==(const Point&) const = default;
};

// Iteration stops at the count, so stale slots never show up in the result.
std::vector<int> Ids(const DynamicArray<Point>& array) {
    std::vector<int> ids;
    for (const Point& p : array) ids.push_back(p.id);
    return ids;
}

// Assigning a whole Point through the reference from Add overwrites anything a reused slot held.
// Id 3 gets weight 1.5. The capacity must be above zero if there are ids, since an empty buffer
// cannot grow.
DynamicArray<Point> Make(std::initializer_list<int> ids, std::int32_t capacity) {
    DynamicArray<Point> array(capacity);
    for (int id : ids) array.Add() = {id, static_cast<float>(id) / 2.0f};
    return array;
}

TEST(DynamicArrayTest, AddDoublesAFullArrayAndKeepsTheItems) {
    DynamicArray<Point> array(2);
    array.Add() = {1, 0.5f};
    array.Add() = {2, 1.0f};
    // The reference is taken after the growth from 2 to 4, so it points into the new buffer and
    // can still be read below.
    Point& third = array.Add();
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array.Count(), 3);
    EXPECT_EQ(array.Item(0), (Point{1, 0.5f}));
    EXPECT_EQ(array.Item(1), (Point{2, 1.0f}));
    EXPECT_EQ(third, (Point{0, 0.0f}));  // a slot from growth is zero
    // The fourth item fills the array and the fifth doubles it from 4 to 8.
    array.Add();
    array.Add();
    EXPECT_EQ(array.Capacity(), 8);
}

TEST(DynamicArrayTest, ZeroCapacityCannotGrow) {
    DynamicArray<Point> array(0);
    // Doubling zero gives zero, so there is no slot to hand out, and the failed call must leave
    // the count alone.
    EXPECT_THROW(array.Add(), std::out_of_range);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_THROW(DynamicArray<Point>(-1), std::overflow_error);
}

TEST(DynamicArrayTest, SlotsBeyondTheCountKeepTheirValues) {
    auto array = Make({1, 2, 3}, 4);
    array.RemoveAt(2);  // the last item: only the count drops
    EXPECT_EQ(Ids(array), (std::vector<int>{1, 2}));
    EXPECT_EQ(array.Item(2).id, 3);        // stale, but inside the capacity
    EXPECT_EQ(array.Add().id, 3);          // Add hands the stale slot back uncleared
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    // Clear resets only the count, so the first slot still holds id 1.
    EXPECT_EQ(array.Add().id, 1);
    EXPECT_THROW((void)array.Item(4), std::out_of_range);
    EXPECT_THROW((void)array.Item(-1), std::out_of_range);
}

TEST(DynamicArrayTest, RemoveAtAndInsertKeepTheOrder) {
    struct Case {
        const char* name;
        void (*edit)(DynamicArray<Point>&);
        std::vector<int> expected;
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {"remove first", [](DynamicArray<Point>& a) { a.RemoveAt(0); }, {2, 3}},
        {"remove middle", [](DynamicArray<Point>& a) { a.RemoveAt(1); }, {1, 3}},
        {"insert middle", [](DynamicArray<Point>& a) { a.Insert(1, {9, 0.0f}); }, {1, 9, 2, 3}},
        {"insert front", [](DynamicArray<Point>& a) { a.Insert(0, {9, 0.0f}); }, {9, 1, 2, 3}},
        {"insert at count appends", [](DynamicArray<Point>& a) { a.Insert(3, {9, 0.0f}); }, {1, 2, 3, 9}},
        // The inserted value is an item of the array itself, and the array grows under it.
        {"insert own item", [](DynamicArray<Point>& a) { a.Insert(0, a.Item(2)); }, {3, 1, 2, 3}},
        {"add own item", [](DynamicArray<Point>& a) { a.Add(a.Item(0)); }, {1, 2, 3, 1}},
        {"remove by value", [](DynamicArray<Point>& a) { EXPECT_TRUE(a.Remove({2, 1.0f})); }, {1, 3}},
        {"remove missing value", [](DynamicArray<Point>& a) { EXPECT_FALSE(a.Remove({2, 5.0f})); }, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto array = Make({1, 2, 3}, 3);  // full, so every insert also grows
        c.edit(array);
        EXPECT_EQ(Ids(array), c.expected) << c.name;
    }
}

TEST(DynamicArrayTest, IndicesOutsideTheItemsAreRejectedWithoutChange) {
    auto array = Make({1, 2, 3}, 4);
    EXPECT_THROW(array.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(array.RemoveAt(-1), std::out_of_range);
    // Index 3 would append, as it equals the count; 4 is one past that.
    EXPECT_THROW(array.Insert(4, {9, 0.0f}), std::out_of_range);
    EXPECT_THROW(array.Insert(-1, {9, 0.0f}), std::out_of_range);
    EXPECT_EQ(Ids(array), (std::vector<int>{1, 2, 3}));
}

TEST(DynamicArrayTest, LookupsAndCopyStopAtTheCount) {
    auto array = Make({1, 2, 3}, 4);
    array.RemoveAt(2);  // 3 stays in the stale slot
    EXPECT_EQ(array.IndexOf({2, 1.0f}), 1);
    // The stale slot matches this value in full, so -1 proves that the search ends at the count.
    EXPECT_EQ(array.IndexOf({3, 1.5f}), -1);
    EXPECT_FALSE(array.Contains({3, 1.5f}));

    std::array<Point, 4> out{};
    // Two live items starting at index 2 just fit in four places; starting at 3 leaves room for
    // one, so that call throws.
    array.CopyTo(out, 2);
    EXPECT_EQ(out[2].id, 1);
    EXPECT_EQ(out[3].id, 2);
    EXPECT_THROW(array.CopyTo(out, 3), std::out_of_range);
    EXPECT_EQ(array.ToString(), "DynamicArray[2]");
    EXPECT_EQ(DynamicArray<Point>(2).ToString(), "DynamicArray[0]");
}

TEST(DynamicArrayTest, EnumerationSeesItemsAddedWhileItRuns) {
    DynamicArray<Point> array(2);  // full after two: the third Add reallocates under the enumerator
    array.Add() = {1, 0.0f};
    array.Add() = {2, 0.0f};
    auto e = array.GetEnumerator();
    std::vector<int> seen;
    while (e.MoveNext()) {
        seen.push_back(e.Current().id);
        if (seen.size() == 2) array.Add() = {3, 0.0f};
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().id, 1);
    e.Dispose();
    EXPECT_THROW((void)e.MoveNext(), NullReferenceError);

    seen.clear();
    // The buffer already grew to 4, so this Add does not move it. The loop must still compare
    // against the current count, not one read at the start, to reach id 4.
    for (Point& p : array) {
        seen.push_back(p.id);
        if (p.id == 3) array.Add() = {4, 0.0f};
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
