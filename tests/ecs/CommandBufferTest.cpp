/*
 * Checks how add, remove and destroy requests behave when they are made while a world's component
 * operations are locked. A filter's For takes the lock for the length of its visit, and the Locked
 * helper takes it by hand; in both cases requests are recorded and played back once the count
 * returns to zero. The tests look at the result through entity handles, through the archetype an
 * entity ends up in, and through the static Reset and Assign hooks, which log each discarded and
 * each newly filled component. The later tests cover a lock count below zero and exceptions thrown
 * from a callback or from playback itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "ecs/Filter.h"
#include "ecs/World.h"

using namespace Tavro::Ecs;

namespace {

using Two = NumComp<2>;
using Hooked = NumComp<5>;

class CommandBufferTest : public ::testing::Test {
protected:
    // Hooks and the Fragile switch are static, so they would outlive the test. The hooks also
    // capture locals of the test body by reference, which are gone by the time the next test runs.
    void TearDown() override {
        ClearTestHooks();
        Fragile::failAssignments = false;
    }
    // Runs f as one recorded batch without needing a matching filter. The unlock is a plain call
    // after f, so f must return normally for the batch to be played back.
    template <class F>
    void Locked(F&& f) {
        world.LockComponentOperations();
        f();
        world.UnlockComponentOperation();
    }
    // Looks only at the slot index, so a stale handle gives the archetype of whichever entity
    // holds that slot now. The result can be null for an entity that has not joined an archetype.
    Archetype* ArchetypeOf(Entity e) { return world.entityDataList.Item(e.id.idx).archetype; }

    World world{64};
};

TEST_F(CommandBufferTest, ChangesInsideForWaitForTheOutermostEnd) {
    std::vector<std::string> log;
    // Only b may reach this hook. Entities a and c change archetype too, but their Two is carried
    // along rather than discarded, so a "reset a" in the log would mean a move was treated as a
    // removal.
    ComponentPool<Two>::Reset = [&](Two& c) { log.push_back("reset " + c.text); };
    ComponentPool<NumComp<3>>::Assign = [&](NumComp<3>& slot, NumComp<3> v) {
        log.push_back("assign " + v.text);
        slot = v;
    };
    const Entity a = CreateWith(world, Two{{}, "a", 0}), b = CreateWith(world, Two{{}, "b", 0});
    const Entity c = CreateWith(world, Two{{}, "c", 0}, NumComp<4>{});
    bool once = false;
    FilterExtensions::Q(world).For([&](Entity, Two&) {
        // Three entities match, so without this guard the requests would be recorded once per
        // visited row.
        if (once) return;
        once = true;
        a.AddComponent(NumComp<3>{{}, "a3", 3});
        b.Destroy();
        c.RemoveComponent<NumComp<4>>();
        // The nested visit raises the count from 1 to 2 and drops it back to 1. Playback belongs
        // to the step from 1 to 0, so the checks below must still see the old state.
        FilterExtensions::Q(world).For([&](Two&) {});
        EXPECT_EQ(world.ComponentOperationLock(), 1) << "the nested For played nothing back";
        EXPECT_FALSE(a.HasComponent<NumComp<3>>());
        EXPECT_TRUE(b.IsAlive());
        EXPECT_TRUE(c.HasComponent<NumComp<4>>());
    });
    EXPECT_EQ(world.ComponentOperationLock(), 0);
    EXPECT_TRUE(a.HasComponent<NumComp<3>>());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_FALSE(c.HasComponent<NumComp<4>>());
    // The add on a was requested before the destroy of b, yet b's reset is logged first: playback
    // handles destroys ahead of the other changes.
    EXPECT_EQ(log, (std::vector<std::string>{"reset b", "assign a3"})) << "destroys come first";
}

TEST_F(CommandBufferTest, ABigBatchAppliesInRequestOrder) {
    std::vector<Entity> entities;
    // The loop index is stored as the value, so row, entity and component value can be compared
    // with the same i after the batch.
    for (int i = 0; i < 1025; ++i) entities.push_back(CreateWith(world, Two{{}, "", i}));
    Locked([&] {
        for (int i = 0; i < 1025; ++i) entities[i].AddComponent(NumComp<3>{{}, "", i});
    });
    // The entities all go from the same set to the same larger set, so the archetype of the first
    // one is the target for the whole batch.
    Archetype* target = ArchetypeOf(entities[0]);
    ASSERT_EQ(target->Count(), 1025);
    for (int i = 0; i < 1025; ++i) {
        ASSERT_EQ(target->entities.Item(i), entities[i]) << "moves follow the first request of each entity";
        ASSERT_EQ(entities[i].GetComponent<NumComp<3>>().value, i);
    }
}

// One entity E (always holding Two) and one hooked type, with every request sequence of a batch.
struct Op {
    enum Kind { Add, Remove, Destroy } kind;
    const char* text = "";
};
// One row of the table: the starting state, the requests in order, and the exact hook calls
// expected. The two lists are compared whole, so an extra, missing or reordered call fails the
// case.
struct BatchCase {
    const char* name;
    bool hadBefore;
    std::vector<Op> ops;
    bool alive;
    const char* finalText;  // nullptr: E lacks the type afterwards
    std::vector<std::string> resets;
    std::vector<std::string> assigns;  // "slot before -> value"
};

TEST_F(CommandBufferTest, BatchTableKeepsHooksBalanced) {
    using K = Op::Kind;
    // In each row, presence before plus assigns minus resets equals presence afterwards. For "add
    // remove add, has" that is 1 + 1 - 1 = 1: "old" is reset, "b" is assigned, and the
    // intermediate "a" never reaches a hook. An add to a type that is present with no removal in
    // between is a plain overwrite and calls neither hook, as in "add add, has".
    const std::vector<BatchCase> cases = {
        {"add, lacks", false, {{K::Add, "a"}}, true, "a", {}, {" -> a"}},
        {"add, has", true, {{K::Add, "a"}}, true, "a", {}, {}},
        {"add add, lacks", false, {{K::Add, "a"}, {K::Add, "b"}}, true, "b", {}, {" -> b"}},
        {"add add, has", true, {{K::Add, "a"}, {K::Add, "b"}}, true, "b", {}, {}},
        {"add remove, lacks", false, {{K::Add, "a"}, {K::Remove}}, true, nullptr, {}, {}},
        {"add remove, has", true, {{K::Add, "a"}, {K::Remove}}, true, nullptr, {"old"}, {}},
        {"remove add, has", true, {{K::Remove}, {K::Add, "a"}}, true, "a", {"old"}, {" -> a"}},
        {"remove add, lacks", false, {{K::Remove}, {K::Add, "a"}}, true, "a", {}, {" -> a"}},
        {"add remove add, lacks", false, {{K::Add, "a"}, {K::Remove}, {K::Add, "b"}}, true, "b", {}, {" -> b"}},
        {"add remove add, has", true, {{K::Add, "a"}, {K::Remove}, {K::Add, "b"}}, true, "b", {"old"}, {" -> b"}},
        {"remove, lacks", false, {{K::Remove}}, true, nullptr, {}, {}},
        {"remove, has", true, {{K::Remove}}, true, nullptr, {"old"}, {}},
        {"destroy then add", true, {{K::Destroy}, {K::Add, "a"}}, false, nullptr, {"old"}, {}},
        {"add then destroy", false, {{K::Add, "a"}, {K::Destroy}}, false, nullptr, {}, {}},
        {"destroy twice", true, {{K::Destroy}, {K::Destroy}}, false, nullptr, {"old"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps rows and archetypes of earlier cases out of the emptiness
        // check for dead entities.
        World w(64);
        std::vector<std::string> resets, assigns;
        ComponentPool<Hooked>::Reset = [&](Hooked& h) { resets.push_back(h.text); };
        ComponentPool<Hooked>::Assign = [&](Hooked& slot, Hooked v) {
            // The old slot text is logged before the store, so a slot that was not cleared shows
            // up. After a removal and an add, "old -> a" instead of " -> a" would mean the new
            // value landed on a stale one.
            assigns.push_back(slot.text + " -> " + v.text);
            slot = v;
        };
        // Two is present in both variants, so E already sits in an archetype even when it lacks
        // the hooked type, and the comparison with the archetype noted here has something to
        // compare.
        const Entity e = c.hadBefore ? CreateWith(w, Two{}, Hooked{{}, "old", 0}) : CreateWith(w, Two{});
        Archetype* before = w.entityDataList.Item(e.id.idx).archetype;
        w.LockComponentOperations();
        for (const Op& op : c.ops) {
            if (op.kind == K::Add) e.AddComponent(Hooked{{}, op.text, 1});
            else if (op.kind == K::Remove) e.RemoveComponent<Hooked>();
            else e.Destroy();
        }
        w.UnlockComponentOperation();
        ASSERT_EQ(e.IsAlive(), c.alive);
        EXPECT_EQ(resets, c.resets);
        EXPECT_EQ(assigns, c.assigns);
        if (!c.alive) {
            // A dead entity must not leave a row behind in the archetype it started in, nor in one
            // it would have moved to. Skipping the end of the loop body is fine for the hooks: the
            // next case replaces both, and TearDown follows the last one.
            for (auto& a : w.archetypeMap.archetypes) EXPECT_EQ(a->Count(), 0) << a->ToString();
            continue;
        }
        ASSERT_EQ(e.HasComponent<Hooked>(), c.finalText != nullptr);
        if (c.finalText) {
            EXPECT_EQ(e.GetComponent<Hooked>().text, c.finalText);
        }
        // The type was present both before and after, or neither. This includes "remove add, has",
        // where both hooks run but the entity must stay in its archetype.
        if ((c.finalText != nullptr) == c.hadBefore) {
            EXPECT_EQ(w.entityDataList.Item(e.id.idx).archetype, before) << "no move when the set is unchanged";
        }
        ClearTestHooks();
    }
}

TEST_F(CommandBufferTest, SeveralTypesMoveOnceToTheFinalSet) {
    const Entity e = CreateWith(world, Two{});
    Locked([&] {
        e.AddComponent(NumComp<3>{});
        e.AddComponent(NumComp<4>{});
        e.RemoveComponent<Two>();
    });
    EXPECT_EQ(ArchetypeOf(e)->componentIds, (std::vector<int>{3, 4}));
    // The two are {2} from the creation and {3, 4} from the batch. Applying the requests one at a
    // time would also have made {2, 3} and {2, 3, 4}.
    EXPECT_EQ(world.archetypeMap.archetypes.size(), 2u) << "no archetype for an intermediate set";
}

TEST_F(CommandBufferTest, RequestsOnDeadHandlesTouchNothing) {
    const Entity old = CreateWith(world, Two{{}, "old", 0});
    old.Destroy();
    const Entity reused = CreateWith(world, Two{{}, "new", 0});
    // The test proves something only if the new entity took over the old slot. Then the index
    // alone cannot tell the two apart, and the requests below must be turned away by the rest of
    // the id.
    ASSERT_EQ(reused.id.idx, old.id.idx);
    Locked([&] {
        world.AddComponent(old.id, NumComp<3>{});
        world.RemoveComponent<Two>(old.id);
        world.DestroyEntity(old.id);
    });
    EXPECT_TRUE(reused.IsAlive());
    EXPECT_FALSE(reused.HasComponent<NumComp<3>>());
    EXPECT_EQ(reused.GetComponent<Two>().text, "new");
}

TEST_F(CommandBufferTest, AnEntityWithoutArchetypeLandsInItsSet) {
    const Entity bare = world.CreateEntity();
    // The removal names a type the entity never had, yet playback still places it in the archetype
    // of the empty set, where a For without component arguments counts it.
    Locked([&] { bare.RemoveComponent<Two>(); });
    ASSERT_NE(ArchetypeOf(bare), nullptr);
    EXPECT_TRUE(ArchetypeOf(bare)->componentIds.empty());
    int visited = 0;
    FilterExtensions::Q(world).For([&] { ++visited; });
    EXPECT_EQ(visited, 1);
}

TEST_F(CommandBufferTest, ArchetypeMadeByPlaybackJoinsTheQueries) {
    const Entity e = CreateWith(world, Two{});
    // The query is made before any archetype contains NumComp<6>, so it starts empty. It can only
    // be filled by playback offering the new archetype to existing queries.
    Query* query = world.GetQuery([] {
        ComponentMask mask;
        mask.IncludeComponent(ComponentId<NumComp<6>>());
        return mask;
    }());
    Locked([&] { e.AddComponent(NumComp<6>{{}, "six", 6}); });
    ASSERT_EQ(query->archetypes.size(), 1u);
    int seen = 0;
    FilterExtensions::Q(world).For([&](NumComp<6>& six) { seen += six.value; });
    EXPECT_EQ(seen, 6);
}

TEST_F(CommandBufferTest, UnlockWithoutLock) {
    const Entity e = CreateWith(world, Two{});
#if TAVRO_ASSERTS_ENABLED
    EXPECT_THROW(world.UnlockComponentOperation(), AssertionError);
#else
    world.UnlockComponentOperation();
#endif
    // The count drops to -1 in both build modes, even when the assertion throws.
    EXPECT_EQ(world.ComponentOperationLock(), -1);
    e.AddComponent(NumComp<3>{});
    EXPECT_TRUE(e.HasComponent<NumComp<3>>()) << "below 0 changes stay immediate";
    // This lock brings the count from -1 to 0, which does not count as locked, so the next add is
    // applied at once.
    world.LockComponentOperations();
    e.AddComponent(NumComp<4>{});
    EXPECT_TRUE(e.HasComponent<NumComp<4>>());
}

TEST_F(CommandBufferTest, ThrowingCallbackLeavesTheLockBalanced) {
    const Entity e = CreateWith(world, Two{});
    EXPECT_THROW(FilterExtensions::Q(world).For([&](Entity entity) {
        entity.AddComponent(NumComp<3>{{}, "recorded", 3});
        // The exception leaves through two nested visits. Each has to give back its own lock on
        // the way out, and the outer one then plays back the add recorded above.
        FilterExtensions::Q(world).For([&](Two&) { throw std::runtime_error("callback"); });
    }),
                 std::runtime_error);
    EXPECT_EQ(world.ComponentOperationLock(), 0);
    EXPECT_EQ(e.GetComponent<NumComp<3>>().text, "recorded") << "what was recorded is played back";
    e.AddComponent(NumComp<4>{});
    EXPECT_TRUE(e.HasComponent<NumComp<4>>()) << "the next add is immediate";
}

TEST_F(CommandBufferTest, ThrowingPlaybackDropsTheRestOfTheBatch) {
    const Entity e = CreateWith(world, Two{}, Fragile(1));
    const Entity other = CreateWith(world, Two{{}, "before", 0});
    // Only e holds Fragile, so the callback runs once and the batch contains exactly the three
    // requests below.
    EXPECT_THROW(FilterExtensions::Q(world).Include<Fragile>().For([&](Entity entity) {
        entity.AddComponent(Fragile(2));  // an overwrite: a plain store, which throws at playback
        other.AddComponent(Two{{}, "after", 0});
        other.AddComponent(NumComp<3>{});
        // Raised after the requests, so recording them still works and the first failing
        // assignment is the one made during playback.
        Fragile::failAssignments = true;
    }),
                 std::runtime_error);
    Fragile::failAssignments = false;
    EXPECT_EQ(world.ComponentOperationLock(), 0);
    EXPECT_EQ(e.GetComponent<Fragile>().value, 1);
    // Whether other got its NumComp<3> is left open. What must hold is that the entity's component
    // bits and its archetype tell the same story, since a half-applied move would break later
    // lookups.
    EXPECT_EQ(other.HasComponent<NumComp<3>>(), ArchetypeOf(other)->GetComponentPool<NumComp<3>>() != nullptr)
        << "bits agree with the archetype";
    // Nothing of the failed batch is replayed by the next one.
    FilterExtensions::Q(world).For([&](Entity entity, Two&) {
        // The next batch changes only e. If the failed batch were still queued, its overwrite of
        // other would be played back here and "before" would turn into "after".
        if (entity == e) e.AddComponent(NumComp<4>{});
    });
    EXPECT_TRUE(e.HasComponent<NumComp<4>>());
    EXPECT_EQ(other.GetComponent<Two>().text, "before");
}

}  // namespace
