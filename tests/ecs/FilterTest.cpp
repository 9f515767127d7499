/*
 * Checks how a Filter picks and visits entities. Q starts a filter on the world's shared mask,
 * Include and Exclude narrow it, and For derives further required types from the parameters of its
 * callback. Visits go archetype by archetype in the order these joined the query, and structural
 * changes requested during a visit wait for its end. The same selection also feeds Singleton,
 * IsEmpty and the bulk operations, and an optional tag narrows it by value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "ecs/CreateEntityExtensions.h"
#include "ecs/Filter.h"
#include "ecs/Tag.h"

using namespace Tavro::Ecs;
using FilterExtensions::Q;

namespace {

using A = NumComp<2>;
using B = NumComp<3>;
using C = NumComp<4>;

class FilterTest : public ::testing::Test {
protected:
    void TearDown() override {
        ClearTestHooks();
        // The switch is static on World, so leaving it on would make later tests record call sites
        // as well.
        World::EnableDebug = false;
    }
    // Reads the values of A in visiting order, which makes selection and order testable in one
    // comparison. For adds A to whatever the filter already demands, so a filter that excludes A
    // yields nothing.
    std::vector<int> Values(Filter filter) {
        std::vector<int> seen;
        filter.For([&](A& a) { seen.push_back(a.value); });
        return seen;
    }

    World world{64};
};

TEST_F(FilterTest, FormsFollowTheCallback) {
    const Entity ab = CreateWith(world, A{{}, "", 1}, B{{}, "", 10});
    const Entity abc = CreateWith(world, A{{}, "", 2}, B{{}, "", 20}, C{{}, "", 200});
    CreateWith(world, A{{}, "", 3});
    CreateWith(world, A{{}, "", 4}, B{{}, "", 40});

    std::vector<std::string> seen;
    Q(world).For([&](Entity e, A& a, B& b) {
        seen.push_back(e.ToString() + ":" + std::to_string(a.value + b.value));
        b.value += 1;  // writes land in storage
    });
    // Entities 0 and 3 share the archetype {A, B} and come first, then entity 1 in {A, B, C};
    // entity 2 has no B. The sums are 1 + 10, 4 + 40 and 2 + 20.
    EXPECT_EQ(seen, (std::vector<std::string>{"Entity 0,0:11", "Entity 3,0:44", "Entity 1,0:22"}))
        << "archetypes in query order, rows ascending";
    EXPECT_EQ(ab.GetComponent<B>().value, 11);

    int rows = 0, entities = 0, triples = 0;
    Q(world).Include<B>().For([&] { ++rows; });
    Q(world).For([&](Entity) { ++entities; });
    Q(world).For([&](A&, B&, C& c) { triples += c.value; });
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(entities, 4);
    EXPECT_EQ(triples, 200);

    int explicitForm = 0;
    // With the types spelled out, the callback may take const references. Only abc has both B and
    // C.
    Q(world).For<B, C>([&](Entity e, const B&, const C&) { explicitForm += e == abc; });
    EXPECT_EQ(explicitForm, 1);
}

TEST_F(FilterTest, IncludeExcludeAndContradictions) {
    CreateWith(world, A{{}, "", 1}, B{});
    CreateWith(world, A{{}, "", 2});
    EXPECT_EQ(Values(Q(world).Exclude<B>()), std::vector<int>{2});
    EXPECT_EQ(Values(Q(world).Include<B>()), std::vector<int>{1});
    EXPECT_TRUE(Values(Q(world).Exclude<A>()).empty()) << "a type both named and excluded matches nothing";
    Filter kept = Q(world).Include<B>();
    (void)Q(world).Exclude<B>();
    // The second Q replaced Include<B> with Exclude<B> in the mask that kept also uses, so kept
    // now finds the row without B. A filter must be used before the next Q on the same world.
    EXPECT_EQ(Values(kept), std::vector<int>{2}) << "every Q clears the one shared mask";
}

TEST_F(FilterTest, EntitiesCreatedDuringAVisitWaitForTheNextOne) {
    std::vector<Entity> existing;
    for (int i = 0; i < 30; ++i) existing.push_back(CreateWith(world, A{{}, "old", i}));
    A* firstSlot = nullptr;
    int visited = 0;
    Q(world).For([&](A& a) {
        // Only the first visit creates entities; otherwise each visited row would add another
        // hundred.
        if (visited++ == 0) {
            firstSlot = &a;
            for (int i = 0; i < 100; ++i) CreateEntityExtensions::CreateEntity(world, A{{}, "new", 100 + i});
        }
        EXPECT_EQ(a.text, "old");
    });
    EXPECT_EQ(visited, 30);
    // The pool grows from 30 to 130 rows, across two chunk borders at 64 slots each, and the
    // reference taken during the visit must still point at the first entity's slot.
    EXPECT_EQ(firstSlot, &existing[0].GetComponent<A>()) << "rows appended across chunks never move a slot";
    EXPECT_EQ(Values(Q(world)).size(), 130u);
}

TEST_F(FilterTest, DestroyedAndChangedEntitiesAreStillVisitedUntilTheEnd) {
    const Entity first = CreateWith(world, A{{}, "", 1}), second = CreateWith(world, A{{}, "", 2});
    std::vector<int> seen;
    Q(world).For([&](Entity e, A& a) {
        seen.push_back(a.value);
        if (e == first) {
            second.Destroy();
            // Follows a destroy of the same entity in the same batch, so it must have no effect at
            // playback.
            second.AddComponent(B{});
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(second.IsAlive());
    int empty = 0;
    Q(world).Include<B>().For([&] { ++empty; });
    EXPECT_EQ(empty, 0) << "a change recorded with a destroy joins no archetype";
}

TEST_F(FilterTest, TagsLimitEveryFormButTheBareOne) {
    Tag::Reset();
    const int red = Tag::Hash("red"), blue = Tag::Hash("blue");
    CreateWith(world, A{{}, "", 1});
    CreateWith(world, A{{}, "", 2}, TagComp{{}, red});
    CreateWith(world, A{{}, "", 3}, TagComp{{}, blue});
    CreateWith(world, A{{}, "", 4}, TagComp{{}, red}, B{});
    CreateWith(world, A{{}, "", 5}, TagComp{{}, 0});

    // Tag 0 means no tag filter, so untagged rows are included. The value 4 comes last because its
    // archetype with B was made after the one holding 2, 3 and 5.
    EXPECT_EQ(Values(Q(world, 0)), (std::vector<int>{1, 2, 3, 5, 4}));
    EXPECT_EQ(Values(Q(world, red)), (std::vector<int>{2, 4}));
    int entities = 0, bare = 0;
    Q(world, red).For([&](Entity) { ++entities; });
    // A callback without parameters counts whole archetypes' rows without comparing tags: 2, 3, 4
    // and 5 carry a TagComp, so the result is 4 and not 2.
    Q(world, red).For([&] { ++bare; });
    EXPECT_EQ(entities, 2);
    EXPECT_EQ(bare, 4) << "every row with a TagComp, whatever its value";

    EXPECT_EQ(Q(world, blue).Singleton<A>().ref1().value, 3);
    EXPECT_FALSE(Q(world, Tag::Hash("green")).Singleton<A>().IsValid());
    EXPECT_FALSE(Q(world, Tag::Hash("green")).IsEmpty()) << "IsEmpty does not compare tag values";

    Q(world, red).DestroyAll();
    // Values 2 and 4 are gone. Removing row 0 from the rows 2, 3, 5 moves the last one up, which
    // leaves 5, 3.
    EXPECT_EQ(Values(Q(world, 0)), (std::vector<int>{1, 5, 3})) << "5 moved into the row of destroyed 2";
}

TEST_F(FilterTest, SingletonFindsTheFirstRowOrTheZeroEntity) {
    Tag::Reset();
    const int tag = Tag::Hash("hook");
    const Entity none = Q(world).Include<A>().Singleton();
    EXPECT_FALSE(none.IsNull());
    EXPECT_FALSE(none.IsAlive());
    // These checks need a world that is still empty, because 0,0 is also the id of the first
    // entity created in a new world.
    EXPECT_EQ(none.id, EntityId(0, 0));
    ComponentRef<A, B> empty = Q(world).Singleton<A, B>();
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW((void)empty.ref1(), NullReferenceError);
    EXPECT_THROW((void)empty.ref2(), NullReferenceError);
    EXPECT_TRUE(Q(world).Include<A>().IsEmpty());

    const Entity a1 = CreateWith(world, A{{}, "", 1});
    CreateWith(world, A{{}, "", 2}, B{{}, "", 20});
    const Entity a3 = CreateWith(world, A{{}, "", 3});
    EXPECT_EQ(Q(world).Include<A>().Singleton(), a1) << "row 0 of the archetype that joined first";
    Entity found;
    // This overload also hands back the entity that owns the row, so both views can be compared.
    ComponentRef<A, B> both = Q(world).Singleton<A, B>(found);
    EXPECT_EQ(both.ref1().value + both.ref2().value, 22);
    EXPECT_EQ(found.GetComponent<B>().value, 20);
    a1.Destroy();
    EXPECT_EQ(Q(world).Singleton<A>().ref1().value, 3) << "the last row moved into row 0";
    EXPECT_EQ(Q(world).Include<A>().Singleton(), a3);

    for (int i = 0; i < 3; ++i) CreateWith(world, A{}, TagComp{{}, 0});
    CreateWith(world, A{{}, "", 9}, TagComp{{}, tag});
    // The new entities share one archetype. Rows 0 to 2 have tag 0 and are passed over, so the
    // reference must point at row 3.
    EXPECT_EQ(Q(world, tag).Singleton<A>().componentIdx1, 3);
}

TEST_F(FilterTest, BulkOperationsGoThroughTheRecordedPath) {
    std::vector<Entity> es;
    for (int i = 0; i < 3; ++i) es.push_back(CreateWith(world, A{}, B{}));
    const Entity bOnly = CreateWith(world, B{});
    const Entity aOnly = CreateWith(world, A{});
    Archetype* aOnlyArchetype = world.entityDataList.Item(aOnly.id.idx).archetype;

    // Only entities that match the filter and have B are changed. The one with B alone lacks A and
    // is not selected, and the one with A alone has nothing to remove and must stay in its
    // archetype.
    Q(world).Include<A>().RemoveComponentAll<B>();
    for (Entity e : es) EXPECT_FALSE(e.HasComponent<B>());
    EXPECT_TRUE(bOnly.HasComponent<B>());
    EXPECT_EQ(world.entityDataList.Item(aOnly.id.idx).archetype, aOnlyArchetype);

    // Only bOnly still has B, so the body runs once. It lacks A and therefore survives the
    // DestroyAll inside.
    Q(world).Include<B>().For([&](Entity) {
        Q(world).Include<A>().DestroyAll();
        EXPECT_TRUE(es[0].IsAlive()) << "inside an iteration DestroyAll waits too";
    });
    for (Entity e : es) EXPECT_FALSE(e.IsAlive());
    EXPECT_FALSE(aOnly.IsAlive());
    EXPECT_TRUE(bOnly.IsAlive());
}

TEST_F(FilterTest, DebugSwitchRecordsCallSitesOncePerLine) {
    World::EnableDebug = true;
    CreateWith(world, A{});
    Query* query = nullptr;
    // Both rounds come from the same source line and count as one caller. The call below builds
    // the same mask on another line, so it reaches the same query and adds a second caller.
    for (int i = 0; i < 2; ++i) query = Q(world).Include<A>().GetQuery();
    EXPECT_EQ(query->callers.Count(), 1u);
    (void)Q(world).Include<A>().GetQuery();
    EXPECT_EQ(query->callers.Count(), 2u);
    // The recorded text contains the source file name, so renaming this file means changing the
    // check.
    EXPECT_NE(query->callers.At(0).second.find("FilterTest.cpp"), std::string::npos);
}

}  // namespace
