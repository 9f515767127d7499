/*
 * Checks how component sets turn into archetypes and how archetypes reach queries. ArchetypeMap
 * keeps one archetype per set, using hashed buckets with chains and a cache of the last result.
 * World keeps one query per distinct mask; a new query collects the matching archetypes that
 * exist, and later archetypes are offered to the existing queries in turn. Several tests make a
 * query in the middle of that process, where an archetype could easily be listed twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "ecs/ArchetypeMap.h"
#include "ecs/BitSetFactory.h"
#include "ecs/World.h"

using namespace Tavro::Ecs;

namespace {

BitSet Set(std::initializer_list<int> ids) {
    BitSet set = BitSetFactory::CreateComponentBitSet();
    for (int id : ids) set.SetBit(id);
    return set;
}

// Ids may appear in both lists; such a mask is legal and matches no archetype.
ComponentMask Mask(std::initializer_list<int> include, std::initializer_list<int> exclude = {}) {
    ComponentMask mask;
    for (int id : include) mask.IncludeComponent(id);
    for (int id : exclude) mask.ExcludeComponent(id);
    return mask;
}

TEST(ArchetypeMap, FindsOrCreatesOneArchetypePerSet) {
    ArchetypeMap map;
    bool created = false;
    BitSet a = Set({2, 3});
    Archetype* first = map.GetArchetype(a, created);
    EXPECT_TRUE(created);
    a.SetBit(4);  // the map kept its own copy
    EXPECT_TRUE(first->componentBitSet.IsSame(Set({2, 3})));
    Archetype* b = map.GetArchetype(a, created);
    EXPECT_TRUE(created);
    EXPECT_NE(b, first);
    // The cache holds the set {2, 3, 4} from the call before, so this lookup has to go through the
    // bucket. The call after the cache check then asks for the same set again and must give the
    // same result.
    EXPECT_EQ(map.GetArchetype(Set({2, 3}), created), first) << "found in its chain, past the cache";
    EXPECT_FALSE(created);
    EXPECT_EQ(map.cachedArchetype, first);
    EXPECT_EQ(map.GetArchetype(Set({2, 3}), created), first);
    EXPECT_EQ(map.archetypes.size(), 2u);
}

TEST(ArchetypeMap, SetsSharingABucketKeepTheirOwnArchetypes) {
    // Find two sets of registered ids (2..12) that land in one bucket.
    auto setOf = [](int bits) {
        BitSet set = BitSetFactory::CreateComponentBitSet();
        // Bit b stands for id 2 + b, so bits = 5 gives the set {2, 4}.
        for (int b = 0; b < 11; ++b)
            if (bits & (1 << b)) set.SetBit(2 + b);
        return set;
    };
    // Holds the first set seen for each bucket, with -1 for none. The search ends at the first
    // bucket hit twice, which leaves the two colliding sets in x and y.
    int firstOfBucket[ArchetypeMap::kBuckets];
    std::fill(std::begin(firstOfBucket), std::end(firstOfBucket), -1);
    int x = -1, y = -1;
    for (int bits = 1; bits < (1 << 11) && y < 0; ++bits) {
        int& seen = firstOfBucket[ArchetypeMap::BucketIndex(setOf(bits))];
        if (seen < 0) seen = bits;
        else x = seen, y = bits;
    }
    // Without a colliding pair the rest would not test the chain at all.
    ASSERT_GE(y, 0);
    ArchetypeMap map;
    bool created = false;
    Archetype* a = map.GetArchetype(setOf(x), created);
    Archetype* b = map.GetArchetype(setOf(y), created);
    ASSERT_TRUE(created);
    const auto& head = map.buckets[ArchetypeMap::BucketIndex(setOf(x))];
    // The first archetype stays at the head and the colliding one is linked behind it. Lookups
    // must compare the full set while walking the chain, not just the bucket.
    EXPECT_EQ(head->archetype, a);
    EXPECT_EQ(head->next->archetype, b);
    EXPECT_EQ(map.GetArchetype(setOf(x), created), a);
    EXPECT_EQ(map.GetArchetype(setOf(y), created), b);
    EXPECT_FALSE(created);
}

TEST(Archetype, PoolsFollowTheIdsAscending) {
    Archetype archetype(Set({12, 3, 7}));
    EXPECT_EQ(archetype.componentIds, (std::vector<int>{3, 7, 12}));
    // Pools are stored in the order of the ids, not in the order given. Id 7 is second in 3, 7, 12
    // and so has pool index 1.
    EXPECT_EQ(archetype.GetComponentPool(7), archetype.componentPools[1].get());
    EXPECT_EQ(archetype.GetComponentPool(5), nullptr);
    EXPECT_NE(archetype.GetComponentPool<NumComp<12>>(), nullptr);
    EXPECT_EQ(archetype.ToString(), "NumComp<3>,NumComp<7>,NumComp<12>");
    EXPECT_EQ(Archetype(Set({})).componentPools.size(), 0u);
    // Id 0 has no usable component type and is refused, while the empty set above is a valid
    // archetype without pools.
    EXPECT_THROW(Archetype(Set({0})), std::out_of_range);
}

class QueryTest : public ::testing::Test {
protected:
    // Puts an entity into the archetype for the given ids without calling AddComponent for each,
    // so only the final set is created and no intermediate archetypes disturb the counts. The
    // entity's bits and its archetype are set together because they must agree.
    Entity With(std::initializer_list<int> ids) {
        const Entity e = world.CreateEntity();
        BitSet& bits = world.entityDataList.Item(e.id.idx).componentBitSet;
        for (int id : ids) bits.SetBit(id);
        world.ChangeArchetype(e.id, world.CreateArchetype(bits));
        return e;
    }
    Archetype* ArchetypeOf(Entity e) { return world.entityDataList.Item(e.id.idx).archetype; }

    World world{64};
};

TEST_F(QueryTest, EqualMasksShareOneQuery) {
    Query* a = world.GetQuery(Mask({2, 9}, {3}));
    Query* b = world.GetQuery(Mask({9, 2}, {3}));
    EXPECT_EQ(a, b);
    // One more excluded id makes a different mask, so a second query is made.
    EXPECT_NE(world.GetQuery(Mask({2, 9}, {3, 4})), a);
    EXPECT_EQ(world.queries.size(), 2u);
}

TEST_F(QueryTest, ArchetypesJoinInCreationOrder) {
    const Entity ab = With({2, 3}), b = With({3}), abc = With({2, 3, 4});
    Query* q = world.GetQuery(Mask({3}));
    EXPECT_EQ(q->archetypes, (std::vector<Archetype*>{ArchetypeOf(ab), ArchetypeOf(b), ArchetypeOf(abc)}));
    // The buffer runs parallel to the archetype list, with one entry per archetype.
    EXPECT_EQ(q->archetypeEntityNumberBuffer, (std::vector<int>{0, 0, 0}));
    const Entity later = With({3, 5});
    EXPECT_EQ(q->archetypes.back(), ArchetypeOf(later));

    Query* never = world.GetQuery(Mask({3}, {3}));
    With({3, 6});
    EXPECT_TRUE(never->archetypes.empty());
    Query* all = world.GetQuery(Mask({}));
    // The empty mask matches every archetype made so far: {2, 3}, {3}, {2, 3, 4}, {3, 5} and {3,
    // 6}.
    EXPECT_EQ(all->archetypes.size(), 5u);
}

TEST_F(QueryTest, NewArchetypeIsOfferedInQueryOrder) {
    Query* first = world.GetQuery(Mask({2}));
    Query* unrelated = world.GetQuery(Mask({4}));
    Query* second = world.GetQuery(Mask({3}));
    std::vector<std::string> log;
    first->OnNewArchetype.Subscribe(
        [&](Archetype*) { log.push_back("first, second has " + std::to_string(second->archetypes.size())); });
    second->OnNewArchetype.Subscribe([&](Archetype*) { log.push_back("second"); });
    unrelated->OnNewArchetype.Subscribe([&](Archetype*) { log.push_back("unrelated"); });
    With({2, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"first, second has 0", "second"}));
}

TEST_F(QueryTest, QueryMadeDuringAnOfferListsTheArchetypeOnce) {
    Query* outer = world.GetQuery(Mask({2}));
    Query* inner = nullptr;
    // The new query finds the archetype among the existing ones while the offer is still running.
    // The offer must not then add it a second time.
    outer->OnNewArchetype.Subscribe([&](Archetype*) { inner = world.GetQuery(Mask({3})); });
    const Entity e = With({2, 3});
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->archetypes, std::vector<Archetype*>{ArchetypeOf(e)});
}

TEST_F(QueryTest, QueryMadeByAHookDuringAMoveListsTheArchetypeOnce) {
    const Entity e = world.CreateEntity();
    e.AddComponent(NumComp<2>{});
    e.AddComponent(NumComp<5>{});
    e.AddComponent(NumComp<7>{});
    Query* fromHook = nullptr;
    // Removing the component discards its value, which runs this hook while the entity is on its
    // way to the new archetype.
    ComponentPool<NumComp<5>>::Reset = [&](NumComp<5>&) { fromHook = world.GetQuery(Mask({7})); };
    e.RemoveComponent<NumComp<5>>();  // new archetype {2,7}; the hook makes a matching query mid-move
    // This fixture has no TearDown, so the hook is cleared here; it refers to a local variable of
    // this test.
    ComponentPool<NumComp<5>>::Reset = nullptr;
    ASSERT_NE(fromHook, nullptr);
    EXPECT_EQ(std::count(fromHook->archetypes.begin(), fromHook->archetypes.end(), ArchetypeOf(e)), 1);
}

TEST_F(QueryTest, TextNamesIncludedAndExcludedTypes) {
    EXPECT_EQ(world.GetQuery(Mask({2, 3}))->ToString(), "[+] NumComp<2>,NumComp<3> [-] ");
    // An empty part still keeps its sign and spaces, hence the two blanks after [+].
    EXPECT_EQ(world.GetQuery(Mask({}, {4}))->ToString(), "[+]  [-] NumComp<4>");
}

}  // namespace
