/*
 * Checks that Tag numbers new names from 1 upwards, gives a repeated name its old number, and
 * starts over after a reset.
 */
#include <gtest/gtest.h>

#include "ecs/Tag.h"

using namespace Tavro::Ecs;

TEST(Tag, NumbersNamesInOrderOfFirstRequest) {
    Tag::Reset();
    EXPECT_EQ(Tag::Hash("Hook"), 1);
    EXPECT_EQ(Tag::Hash("Grid"), 2);
    EXPECT_EQ(Tag::Hash("Hook"), 1);
    EXPECT_EQ(Tag::Hash("hook"), 3) << "case matters";
    EXPECT_EQ(Tag::Hash(""), 4);
    EXPECT_EQ(Tag::TagHashToTagName(2), "Grid");
    // Four names were numbered, so the counter stands at the next free number.
    EXPECT_EQ(Tag::tagCounter, 5);
    EXPECT_THROW((void)Tag::TagHashToTagName(0), std::out_of_range);
    EXPECT_THROW((void)Tag::TagHashToTagName(5), std::out_of_range);

    Tag::Reset();
    EXPECT_EQ(Tag::Hash("Grid"), 1);
    EXPECT_THROW((void)Tag::TagHashToTagName(2), std::out_of_range);
}
