/*
 * Tests the entity table, the archetypes and the handles that tie them together. A handle holds an
 * index and a generation; the record at that index names the archetype and row where the
 * components lie. Adding or removing a component moves the row to another archetype, and the last
 * row of the old one fills the gap, so the records of both entities must follow. The tests read
 * these records directly, and also cover hooks on the component pools, stale handles and handles
 * whose world is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "ecs/CreateEntityExtensions.h"
#include "ecs/World.h"

using namespace Tavro::Ecs;

namespace {

class WorldTest : public ::testing::Test {
protected:
    // Hooks are static per component type and capture locals of the test by reference, so they
    // must not outlast it.
    void TearDown() override { ClearTestHooks(); }

    // Returns an empty list both for an entity without an archetype and for one in the empty
    // archetype; a test that cares which must look at the record.
    std::vector<int> ArchetypeIds(Entity e) {
        const Archetype* archetype = world.entityDataList.Item(e.id.idx).archetype;
        return archetype ? archetype->componentIds : std::vector<int>{};
    }

    World world{64};
};

TEST_F(WorldTest, CapacityBelowFourIsRejected) {
    EXPECT_THROW(World(0), std::invalid_argument);
    EXPECT_THROW(World(3), std::invalid_argument);
    World smallest(4);
    Entity a = smallest.CreateEntity();
    a.Destroy();
    // The freed record 0 is used again, with its generation raised to 1.
    EXPECT_EQ(smallest.CreateEntity().id, EntityId(0, 1));
}

TEST_F(WorldTest, GenerationsAndTheFreeList) {
    const Entity first = world.CreateEntity();
    EXPECT_EQ(first.id, EntityId(0, 0));
    EXPECT_FALSE(first.HasComponent<Position>());
    first.Destroy();
    // A free record keeps its next generation negated: 0 becomes -1 on destroy and 1 on reuse,
    // then -2 on destroy and 2 on reuse. A live generation is never negative, so an old handle
    // cannot match a free record.
    EXPECT_EQ(world.entityDataList.Item(0).generationId, -1);
    EXPECT_EQ(world.entityDataList.Item(0).archetypeIdx, -1);
    const Entity second = world.CreateEntity();
    EXPECT_EQ(second.id, EntityId(0, 1));
    EXPECT_FALSE(first.IsAlive());
    first.Destroy();  // stale: must not touch the record's new entity
    EXPECT_TRUE(second.IsAlive());
    // Had the stale Destroy above freed record 0 again, this create would have returned it instead
    // of the unused index 1.
    EXPECT_EQ(world.CreateEntity().id, EntityId(1, 0));
    second.Destroy();
    EXPECT_EQ(world.entityDataList.Item(0).generationId, -2);
    EXPECT_EQ(world.CreateEntity().id, EntityId(0, 2));
}

TEST_F(WorldTest, FreedRecordsComeBackLastInFirstOut) {
    const Entity e0 = world.CreateEntity(), e1 = world.CreateEntity();
    (void)world.CreateEntity();
    e1.Destroy();
    e0.Destroy();
    // Index 0 was freed last and returns first, then 1; with the free list empty, the next create
    // takes the unused index 3.
    EXPECT_EQ(world.CreateEntity().id.idx, 0);
    EXPECT_EQ(world.CreateEntity().id.idx, 1);
    EXPECT_EQ(world.CreateEntity().id.idx, 3);
}

TEST_F(WorldTest, TableGrowsPastItsCapacityKeepingEveryHandle) {
    std::vector<Entity> handles;
    for (int i = 0; i < 65; ++i) {
        handles.push_back(world.CreateEntity());
        handles.back().AddComponent(NumComp<2>{{}, "e" + std::to_string(i), i});
    }
    // The 65th entity does not fit in 64 records, so the table doubles.
    EXPECT_EQ(world.entityDataList.items.Capacity(), 128);
    for (int i = 0; i < 65; ++i) {
        ASSERT_TRUE(handles[i].IsAlive());
        EXPECT_EQ(handles[i].GetComponent<NumComp<2>>().value, i);
    }
    for (int i = 0; i < 17; ++i) handles[i].Destroy();  // the free list doubles past 16
    // Indices 0 to 16 were freed in that order and come back from 16 down to 0, which also shows
    // that the free list kept its entries when it grew.
    for (int i = 16; i >= 0; --i) EXPECT_EQ(world.CreateEntity().id, EntityId(i, 1));
}

TEST_F(WorldTest, MoveKeepsSharedValuesAndRunsHooksOnceEach) {
    std::vector<std::string> resets, assigns;
    // Reset receives the component while its old value can still be read, so the hook can note the
    // text of what is removed.
    ComponentPool<NumComp<5>>::Reset = [&](NumComp<5>& c) { resets.push_back(c.text); };
    ComponentPool<NumComp<7>>::Assign = [&](NumComp<7>& slot, NumComp<7> v) {
        assigns.push_back(v.text);
        slot = v;
    };
    const Entity neighbour = world.CreateEntity();
    const Entity e = world.CreateEntity();
    // Both entities get the same three components and so share one archetype, which lets a write
    // to the wrong row show up in the neighbour.
    for (Entity x : {neighbour, e}) {
        x.AddComponent(NumComp<2>{{}, "two", 2});
        x.AddComponent(NumComp<5>{{}, "five", 5});
        x.AddComponent(NumComp<9>{{}, "nine", 9});
    }
    neighbour.GetComponent<NumComp<2>>().text = "neighbour";
    EXPECT_EQ(ArchetypeIds(e), (std::vector<int>{2, 5, 9}));

    e.AddComponent(NumComp<7>{{}, "seven", 7});
    e.RemoveComponent<NumComp<5>>();
    // The path is {2, 5, 9}, then {2, 5, 7, 9}, then {2, 7, 9}: ids stay in ascending order,
    // although 7 was added last.
    EXPECT_EQ(ArchetypeIds(e), (std::vector<int>{2, 7, 9}));
    EXPECT_FALSE(e.HasComponent<NumComp<5>>());
    EXPECT_EQ(e.GetComponent<NumComp<2>>().text, "two");
    EXPECT_EQ(e.GetComponent<NumComp<7>>().text, "seven");
    EXPECT_EQ(e.GetComponent<NumComp<9>>().text, "nine");
    // NumComp<5> moved once before it was removed and NumComp<7> moved once after it was added,
    // yet each hook ran once. A move between archetypes triggers neither.
    EXPECT_EQ(resets, std::vector<std::string>{"five"});
    EXPECT_EQ(assigns, std::vector<std::string>{"seven"});
    EXPECT_EQ(neighbour.GetComponent<NumComp<2>>().text, "neighbour");

    // Re-adding overwrites in place: no hook, no move.
    Archetype* before = world.entityDataList.Item(e.id.idx).archetype;
    e.AddComponent(NumComp<7>{{}, "seven again", 70});
    EXPECT_EQ(world.entityDataList.Item(e.id.idx).archetype, before);
    EXPECT_EQ(e.GetComponent<NumComp<7>>().text, "seven again");
    EXPECT_EQ(assigns.size(), 1u);
    e.RemoveComponent<NumComp<5>>();  // lacks it: nothing happens
    EXPECT_EQ(resets.size(), 1u);
}

TEST_F(WorldTest, MovesAndRemovalsLeaveNoStaleCopies) {
    auto shared = std::make_shared<int>(1);
    const Entity a = world.CreateEntity(), b = world.CreateEntity();
    a.AddComponent(Payload{{}, shared, {1, 2, 3}});
    b.AddComponent(Payload{{}, shared, {4}});
    // Three owners: the local pointer and the payloads of a and b.
    EXPECT_EQ(shared.use_count(), 3);
    a.AddComponent(Position{{}, 1.f, 2.f});  // a moves; b fills its old row
    // A copy left behind in the old row, or in the slot that b vacated, would raise the count
    // above 3.
    EXPECT_EQ(shared.use_count(), 3);
    EXPECT_EQ(a.GetComponent<Payload>().items, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.GetComponent<Payload>().items, (std::vector<int>{4}));
    a.Destroy();
    b.RemoveComponent<Payload>();
    // Only the local pointer is left, so neither destroying the entity nor removing the component
    // kept the payload alive in an unused slot.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(WorldTest, DestroyMovesTheLastRowIntoTheHole) {
    std::vector<Entity> e;
    for (int i = 0; i < 3; ++i) {
        e.push_back(world.CreateEntity());
        e[i].AddComponent(NumComp<3>{{}, "", i});
    }
    int resets = 0;
    ComponentPool<NumComp<3>>::Reset = [&](NumComp<3>&) { ++resets; };
    e[0].Destroy();
    EXPECT_EQ(resets, 1);
    // The entity from row 2 now sits in row 0, and its record has to say so. The middle entity
    // keeps row 1, and filling the hole adds no Reset call.
    EXPECT_EQ(world.entityDataList.Item(e[2].id.idx).archetypeIdx, 0);
    EXPECT_EQ(e[2].GetComponent<NumComp<3>>().value, 2);
    EXPECT_EQ(e[1].GetComponent<NumComp<3>>().value, 1);
}

TEST_F(WorldTest, RemovingTheLastComponentLeavesTheEntityInTheEmptyArchetype) {
    const Entity e = world.CreateEntity();
    e.AddComponent(Marker{});
    e.RemoveComponent<Marker>();
    EXPECT_TRUE(e.IsAlive());
    const Archetype* empty = world.entityDataList.Item(e.id.idx).archetype;
    // The entity was moved to an archetype without components, which differs from a new entity,
    // whose archetype is null.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->componentIds.empty());
    EXPECT_EQ(empty->Count(), 1);
}

TEST_F(WorldTest, MisuseThrowsInsteadOfCorrupting) {
    // Not on the registered list, so it has no id, and the calls below throw when they ask for
    // one.
    struct NotRegistered : IComponent {
        int v;
    };
    const Entity e = world.CreateEntity();
    EXPECT_THROW(e.AddComponent(NotRegistered{}), std::logic_error);
    EXPECT_THROW((void)e.HasComponent<NotRegistered>(), std::logic_error);
    // The failed add must leave no trace: no bit set on the entity and no archetype created.
    EXPECT_EQ(world.entityDataList.Item(e.id.idx).componentBitSet.NumberOfSetBits(), 0);
    EXPECT_EQ(world.archetypeMap.archetypes.size(), 0u);

    EXPECT_THROW((void)e.GetComponent<Position>(), NullReferenceError) << "no archetype yet";
    e.AddComponent(Velocity{});
    // Now there is an archetype, but it has no Position pool; the error is the same as with no
    // archetype.
    EXPECT_THROW((void)e.GetComponent<Position>(), NullReferenceError);
    // Neither Entity::Null nor a default handle has a world, so both fail before a record is
    // looked up.
    EXPECT_THROW(Entity::Null.AddComponent(Position{}), NullReferenceError);
    EXPECT_THROW((void)Entity().GetComponent<Position>(), NullReferenceError);
    EXPECT_THROW(Entity().Destroy(), NullReferenceError);
#if TAVRO_ASSERTS_ENABLED
    // Using the handle of a destroyed entity is caught by an assertion, so it is tested only in
    // builds that have assertions on.
    e.Destroy();
    EXPECT_THROW((void)e.GetComponent<Velocity>(), AssertionError);
    EXPECT_THROW(e.AddComponent(Position{}), AssertionError);
#endif
}

TEST_F(WorldTest, CreateEntityWithAComponentUsesTheAssignHook) {
    std::vector<int> assigned;
    ComponentPool<NumComp<2>>::Assign = [&](NumComp<2>& slot, NumComp<2> v) {
        assigned.push_back(v.value);
        slot = v;
        // Written after the value is stored, so the text read back proves that the hook's own
        // write is what the entity keeps.
        slot.text = "assigned";
    };
    const Entity e = CreateEntityExtensions::CreateEntity(world, NumComp<2>{{}, "", 4});
    EXPECT_EQ(assigned, std::vector<int>{4});
    EXPECT_EQ(e.GetComponent<NumComp<2>>().text, "assigned");
    EXPECT_EQ(ArchetypeIds(e), std::vector<int>{2});
}

TEST(Entity, TextAndHash) {
    World world(64);
    const Entity live(world, 3, 1);
    struct Case {
        Entity entity;
        const char* text;
    };
    const Case texts[] = {{live, "Entity 3,1"}, {Entity::Null, "Entity.Null"}, {Entity(), "Entity - Undefined"}};
    for (const auto& c : texts) EXPECT_EQ(c.entity.ToString(), c.text);

    struct HashCase {
        Entity entity;
        int hash;
    };
    // The index times 397, combined with the generation: index 2 gives 794, and generation 1 makes
    // it 795. With index 0 just the generation is left, as in 5.
    const HashCase hashes[] = {{Entity(world, 1, 0), 397}, {Entity(world, 2, 1), 795}, {Entity(world, 0, 5), 5},
                               {Entity::Null, 396}};
    for (const auto& c : hashes) EXPECT_EQ(c.entity.GetHashCode(), c.hash) << c.entity.ToString();

    EXPECT_TRUE(Entity::Null.IsNull());
    EXPECT_FALSE(Entity::Null.IsAlive());
    // A default handle differs from Entity::Null: it holds index 0 and generation 0 without a
    // world, which is why it equals the first entity of a new world below.
    EXPECT_FALSE(Entity().IsNull());
    EXPECT_FALSE(Entity().IsAlive());
    World other(64);
    EXPECT_EQ(Entity(), world.CreateEntity()) << "equality ignores the world";
    EXPECT_EQ(Entity(world, 0, 0), Entity(other, 0, 0));
}

TEST(Entity, HandlesOutliveTheirWorld) {
    auto world = std::make_unique<World>(64);
    const Entity stale = world->CreateEntity();
    stale.AddComponent(Payload{{}, std::make_shared<int>(3), {}});
    ASSERT_TRUE(stale.IsAlive());
    world.reset();
    EXPECT_FALSE(stale.IsAlive());
    // The handle finds out that its world is gone without touching the freed object. Text still
    // works because it needs only the index and generation.
    EXPECT_EQ(stale.GetWorld(), nullptr);
    EXPECT_EQ(stale.ToString(), "Entity 0,0");
    EXPECT_THROW((void)stale.GetComponent<Payload>(), NullReferenceError);
    EXPECT_THROW(stale.Destroy(), NullReferenceError);

    // A new world in the same table slot (perhaps at the same address) does not revive the old handle.
    world = std::make_unique<World>(64);
    const Entity fresh = world->CreateEntity();
    // Equality compares only index and generation, so it cannot tell the two worlds apart; IsAlive
    // has to.
    EXPECT_EQ(fresh, stale);
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_FALSE(stale.IsAlive());
}

}  // namespace
