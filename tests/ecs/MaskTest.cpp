/*
 * Checks the mask that decides whether a component set belongs to a query. A set fits when it
 * holds each included id and none of the excluded ones. Masks must also compare and hash by
 * content, and clones must be independent, so that one can be kept while another is still being
 * edited.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "ecs/BitSetFactory.h"
#include "ecs/ComponentMask.h"

using namespace Tavro::Ecs;

namespace {

// Builds the component set of an imagined archetype from plain ids, without a world or entities.
BitSet Set(std::initializer_list<int> ids) {
    BitSet set = BitSetFactory::CreateComponentBitSet();
    for (int id : ids) set.SetBit(id);
    return set;
}

TEST(ComponentMask, MatchesIncludedAndRulesOutExcluded) {
    ComponentMask mask;
    // An empty mask demands nothing and so accepts even the empty set.
    EXPECT_TRUE(mask.IsCompatible(Set({})));
    EXPECT_TRUE(mask.IsCompatible(Set({5, 7})));
    mask.IncludeComponent(5);
    EXPECT_TRUE(mask.IsCompatible(Set({5, 7})));
    EXPECT_FALSE(mask.IsCompatible(Set({7})));
    mask.ExcludeComponent(7);
    EXPECT_FALSE(mask.IsCompatible(Set({5, 7})));
    EXPECT_TRUE(mask.IsCompatible(Set({5})));

    ComponentMask contradiction;
    contradiction.IncludeComponent(5);
    contradiction.ExcludeComponent(5);
    // Sets with 5 fail the exclusion and sets without it fail the inclusion, so no set can pass.
    for (auto set : {Set({}), Set({5}), Set({5, 7}), Set({7})}) EXPECT_FALSE(contradiction.IsCompatible(set));
}

TEST(ComponentMask, EqualityAndHashFollowTheBitsNotTheOrder) {
    ComponentMask a, b, c;
    a.IncludeComponent(2);
    a.IncludeComponent(9);
    a.ExcludeComponent(3);
    // The same three ids as in a, entered in reverse order.
    b.ExcludeComponent(3);
    b.IncludeComponent(9);
    b.IncludeComponent(2);
    c = b.Clone();
    c.ExcludeComponent(4);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(a, c);
}

TEST(ComponentMask, ClonesShareNothing) {
    ComponentMask mask;
    mask.IncludeComponent(2);
    ComponentMask clone = mask.Clone();
    EXPECT_EQ(clone, mask);
    clone.IncludeComponent(3);
    // The two edits go in opposite directions, so sharing either bit set would be noticed.
    mask.ExcludeComponent(4);
    EXPECT_FALSE(mask.includeComponentSet.IsBitSet(3));
    EXPECT_FALSE(clone.excludeComponentSet.IsBitSet(4));
}

}  // namespace
