/*
 * Checks the two growing arrays that hold rows. ECSDynamicArray doubles one block when it is full,
 * while ECSChunkArray appends fixed-size chunks and so keeps references valid. In both, Add hands
 * out the next slot without clearing it, lowering numberOfItems gives slots back, and indexing is
 * limited by the allocated space instead of the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/ECSChunkArray.h"
#include "ecs/ECSDynamicArray.h"

using namespace Tavro::Ecs;

TEST(ECSDynamicArray, DoublesWhenFullAndKeepsItems) {
    ECSDynamicArray<int> array(32);
    for (int i = 0; i < 32; ++i) array.Add() = i * 10;
    EXPECT_EQ(array.Capacity(), 32);
    // The 33rd Add has to grow first and return a reference into the new storage. A reference into
    // the old block would lose the 320 checked below.
    int& slot32 = array.Add();
    slot32 = 320;
    EXPECT_EQ(array.Capacity(), 64);
    EXPECT_EQ(array.numberOfItems, 33);
    for (int i = 0; i < 33; ++i) EXPECT_EQ(array.Item(i), i * 10);
}

TEST(ECSDynamicArray, IndexerIsBoundedByCapacityNotCount) {
    ECSDynamicArray<int> array(4);
    array.Item(2) = 7;  // beyond the count, before any Add
    EXPECT_EQ(array.Item(0), 0);
    EXPECT_THROW((void)array.Item(4), std::out_of_range);
    EXPECT_THROW((void)array.Item(-1), std::out_of_range);
    array.Add();
    array.Add();
    // The third Add returns slot 2, which was written as 7 before it was counted. Callers that
    // need a default value must set it themselves.
    EXPECT_EQ(array.Add(), 7) << "Add hands out the slot as last written";
    EXPECT_THROW(ECSDynamicArray<int>(0), std::invalid_argument);
}

TEST(ECSDynamicArray, LoweredCountReturnsOldSlotsUncleared) {
    ECSDynamicArray<std::string> array(2);
    array.Add() = "a";
    array.Add() = "b";
    array.Add() = "c";
    // The count goes from 3 to 2, so the next Add returns slot 2 with "c" still in it.
    array.numberOfItems -= 1;
    EXPECT_EQ(array.Add(), "c");
    array.numberOfItems = 0;
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array.Add(), "a");
    EXPECT_EQ(array.Add(), "b");
}

TEST(ECSChunkArray, GrowsByOneChunkAndNeverMovesSlots) {
    ECSChunkArray<std::string> array(64, 1);
    EXPECT_EQ(array.Item(63), "");
    EXPECT_THROW((void)array.Item(64), std::out_of_range);
    EXPECT_THROW((void)array.Item(-1), std::out_of_range);
    for (int i = 0; i < 64; ++i) array.Add() = std::to_string(i);
    // Taken before the array grows, to show that the second chunk leaves the first in place.
    std::string& early = array.Item(5);
    ASSERT_EQ(array.itemArrays.size(), 1u);

    std::string& slot64 = array.Add();
    EXPECT_EQ(array.itemArrays.size(), 2u);
    EXPECT_EQ(&slot64, &array.itemArrays[1][0]);
    EXPECT_EQ(&early, &array.Item(5));
    early = "written through the old reference";
    EXPECT_EQ(array.Item(5), "written through the old reference");

    // Fills the second chunk up to 128 items; only the following Add needs a third.
    for (int i = 65; i < 128; ++i) array.Add();
    EXPECT_EQ(array.itemArrays.size(), 2u);
    array.Add();
    EXPECT_EQ(array.itemArrays.size(), 3u);
}

TEST(ECSChunkArray, ReusesGivenBackSlotsWithoutNewChunks) {
    ECSChunkArray<int> array(64, 1);
    for (int i = 0; i < 10; ++i) array.Add() = i;
    array.numberOfItems = 9;
    EXPECT_EQ(array.Add(), 9);
    array.numberOfItems = 0;
    for (int i = 0; i < 64; ++i) array.Add();
    EXPECT_EQ(array.itemArrays.size(), 1u);
}

TEST(ECSChunkArray, ChunkCountsAndSizesAtConstruction) {
    // The arguments are slots per chunk and initial chunks, so 64 * 3 = 192 adds fit before a
    // fourth chunk is made.
    ECSChunkArray<int> three(64, 3);
    for (int i = 0; i < 192; ++i) three.Add();
    EXPECT_EQ(three.itemArrays.size(), 3u);
    three.Add();
    EXPECT_EQ(three.itemArrays.size(), 4u);

    ECSChunkArray<int> none(64, 0);
    EXPECT_THROW((void)none.Item(0), std::out_of_range);
    none.Add() = 1;
    EXPECT_EQ(none.itemArrays.size(), 1u);
    EXPECT_EQ(none.Item(0), 1);

    ECSChunkArray<int> tens(10, 3);
    // With 10 slots per chunk, index 25 is chunk 25 / 10 = 2, slot 25 % 10 = 5.
    tens.Item(25) = 42;
    EXPECT_EQ(tens.itemArrays[2][5], 42);
}
