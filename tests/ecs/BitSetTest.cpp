/*
 * Tests a fixed-size set of bit ids stored in 32-bit words: addressing, iteration, hashing,
 * comparison and cloning. Set builds a set from ids and Ids lists what iteration yields, so most
 * expectations read as plain id lists.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ecs/BitSet.h"
#include "ecs/ComponentMask.h"

using namespace Tavro::Ecs;

namespace {

// Three words hold the ids 0 to 95; a larger id throws.
BitSet Set(std::initializer_list<int> ids, int words = 3) {
    BitSet set(words);
    for (int id : ids) set.SetBit(id);
    return set;
}

// Keeps the order of iteration, so comparing the result checks the order too.
std::vector<int> Ids(const BitSet& set) {
    std::vector<int> ids;
    for (int id : set.Iterate()) ids.push_back(id);
    return ids;
}

TEST(BitSet, BitsAddressWordsOfThirtyTwo) {
    BitSet set(3);
    set.SetBit(33);
    // Id 33 is 32 + 1: bit 1 of word 1, with the value 2. Id 1 is the same bit in word 0 and must
    // stay clear.
    EXPECT_EQ(set.WordAt(1), 2u);
    EXPECT_TRUE(set.IsBitSet(33));
    EXPECT_FALSE(set.IsBitSet(1));
    set.ClearBit(33);
    EXPECT_EQ(set.WordAt(1), 0u);

    EXPECT_THROW(set.SetBit(96), std::out_of_range);
    EXPECT_THROW((void)set.IsBitSet(-1), std::out_of_range);
    // The refused ids left no bit behind.
    EXPECT_EQ(set.NumberOfSetBits(), 0);
}

TEST(BitSet, IteratesAscendingAcrossWords) {
    for (int words : {3, 6}) {  // inline and heap storage
        SCOPED_TRACE(words);
        // Ids 31 and 32 sit on either side of a word border, and the list is unsorted on purpose.
        const BitSet set = Set({95, 0, 32, 31}, words);
        EXPECT_EQ(Ids(set), (std::vector<int>{0, 31, 32, 95}));
        EXPECT_EQ(set.NumberOfSetBits(), 4);
        EXPECT_TRUE(Ids(BitSet(words)).empty());
    }
}

TEST(BitSet, HashIsCoarseButSetsStayDistinct) {
    // Both ids are bit 1 of their word and share a hash, so equal hashes do not prove equal sets;
    // IsSame decides.
    EXPECT_EQ(BitSet::Hash(Set({1})), BitSet::Hash(Set({33})));
    EXPECT_FALSE(Set({1}).IsSame(Set({33})));
    EXPECT_TRUE(Set({1, 40}).IsSame(Set({40, 1})));
}

TEST(BitSet, SubsetAndOverlap) {
    struct Case {
        std::initializer_list<int> a, b;
        bool subset, overlap;
    };
    // The empty set is a subset of any set but overlaps none.
    const Case cases[] = {
        {{}, {1, 2}, true, false},
        {{1, 2}, {1, 2, 3}, true, true},
        {{1, 2}, {1, 3}, false, true},
        {{4}, {5, 70}, false, false},
        {{70}, {70}, true, true},
    };
    for (const auto& c : cases) {
        const BitSet a = Set(c.a), b = Set(c.b);
        EXPECT_EQ(a.IsSubsetOf(b), c.subset) << Ids(a).size() << " vs " << Ids(b).size();
        EXPECT_EQ(a.AnyMatchingBits(b), c.overlap);
    }
    // Sets of different word counts throw here instead of comparing as unequal.
    EXPECT_THROW((void)Set({1}, 3).IsSame(BitSet(2)), std::out_of_range);
}

TEST(BitSet, ClonesAreIndependent) {
    for (int words : {3, 6}) {
        BitSet original = Set({3}, words);
        BitSet clone = original.Clone();
        // Each side changes after the copy, so shared storage would show in both lists.
        clone.SetBit(4);
        original.SetBit(5);
        EXPECT_EQ(Ids(original), (std::vector<int>{3, 5}));
        EXPECT_EQ(Ids(clone), (std::vector<int>{3, 4}));
    }
}

}  // namespace
