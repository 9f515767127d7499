// Routine entities: when the caller's steps run, when the entity goes, cancelling, starting inside iterations.

#include "misc/CoroutineSystem.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MiscTestSupport.h"
#include "misc/CoroutineComp.h"
#include "misc/EntityCoroutineExtensions.h"

using namespace Tavro;
using Ecs::Entity;
using Engine::Enumerator;
using Misc::CoroutineComp;
using Misc::CoroutineSystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

/// A gameplay system that starts routines through the extension.
class StarterSystem : public Ecs::SystemBase {};

/// Records the routine update in which each of its steps runs.
Enumerator Yields(int count, std::shared_ptr<std::vector<int>> ran, std::shared_ptr<int> update) {
    // A routine with `count` yields has count + 1 steps, because the code after the last yield
    // needs one more resume.
    for (int i = 0; i < count; ++i) {
        ran->push_back(*update);
        co_yield nullptr;
    }
    // The final step, recorded so that the tests can see in which update the routine finishes.
    ran->push_back(*update);
}

// The update counter and the list of recorded steps are held by shared pointers. Each routine
// keeps its own copies in its frame, so they stay valid however long the routine lives.
class CoroutineSystemTest : public MiscTest::MiscFixture {
protected:
    CoroutineSystem& routines() { return systems.Get<CoroutineSystem>(); }
    /// The next routine update, numbered from 1 in `update`.
    void Update() {
        // Counted before the system runs, so a step records the number of the update it runs in.
        ++*update;
        routines().Update();
    }

    std::shared_ptr<int> update = std::make_shared<int>(0);
    std::shared_ptr<std::vector<int>> ran = std::make_shared<std::vector<int>>();
};

// The first update only reaches the caller's sequence, so the first step runs in update 2. With 3
// yields the four steps run in updates 2 to 5, and the entity goes in update 5 together with the
// last step, not one update later.
TEST_F(CoroutineSystemTest, CallerStepsRunFromTheSecondUpdateAndTheEntityGoesInTheLast) {
    struct Case {
        int yields;
        std::vector<int> ranIn;
        int goneAfter;
    };
    for (const Case& c : {Case{0, {2}, 2}, Case{3, {2, 3, 4, 5}, 5}}) {
        *update = 0;
        // The cases share the list and the counter, so both start afresh for each one.
        ran->clear();
        const Entity e = Misc::EntityCoroutineExtensions::StartCoroutine(systems.Get<StarterSystem>(),
                                                                         Yields(c.yields, ran, update));
        ASSERT_TRUE(e.HasComponent<CoroutineComp>());
        std::vector<int> aliveAfter;
        // Seven updates go past the latest end, update 5, so a step run too late or an entity left
        // behind would show.
        for (int i = 0; i < 7; ++i) {
            Update();
            if (e.IsAlive()) aliveAfter.push_back(*update);
        }
        EXPECT_THAT(*ran, ElementsAreArray(c.ranIn)) << c.yields << " yields";
        std::vector<int> expectedAlive;
        // The entity is alive after each update before the one it goes in: for an end in update 5
        // that is 1, 2, 3, 4.
        for (int u = 1; u < c.goneAfter; ++u) expectedAlive.push_back(u);
        EXPECT_THAT(aliveAfter, ElementsAreArray(expectedAlive)) << c.yields << " yields";
    }
    EXPECT_TRUE(Ecs::FilterExtensions::Q(*world).Include<CoroutineComp>().IsEmpty());
}

// Never finishes by itself, so it ends only when something destroys its frame. The frame holds a
// copy of the token, which makes the token's use count show whether the frame still exists.
Enumerator HoldsToken(std::shared_ptr<int> token, std::shared_ptr<std::vector<int>> ran,
                      std::shared_ptr<int> update) {
    (void)token;  // kept alive by the frame only
    for (;;) {
        ran->push_back(*update);
        co_yield nullptr;
    }
}

// Update 1 reaches the sequence and update 2 runs the first step, so the list holds just 2.
// Destroying the entity frees the frame at once, leaving the test's own token as the only owner,
// and the two later updates add nothing.
TEST_F(CoroutineSystemTest, DestroyingTheEntityCancelsAndReleasesTheRoutine) {
    auto token = std::make_shared<int>(0);
    const Entity e = routines().StartCoroutine(HoldsToken(token, ran, update));
    Update();
    Update();
    ASSERT_TRUE(e.IsAlive());
    e.Destroy();
    EXPECT_EQ(token.use_count(), 1) << "the routine's frame went with the entity's component";
    Update();
    Update();
    EXPECT_THAT(*ran, ElementsAre(2));
}

Enumerator StartsChild(CoroutineSystem* system, std::shared_ptr<Entity> child, std::shared_ptr<bool> seenAtOnce,
                       std::shared_ptr<std::vector<int>> ran, std::shared_ptr<int> update) {
    *child = system->StartCoroutine(Yields(1, ran, update));
    *seenAtOnce = child->IsAlive() && !child->HasComponent<CoroutineComp>();
    co_yield nullptr;
}

TEST_F(CoroutineSystemTest, ARoutineStartedInsideAnIterationGetsItsComponentWhenTheIterationEnds) {
    // Shared with the parent routine, which writes the handle from inside its step, long after
    // this call has returned.
    auto child = std::make_shared<Entity>(Entity::Null);
    auto seenAtOnce = std::make_shared<bool>(false);
    (void)routines().StartCoroutine(StartsChild(&routines(), child, seenAtOnce, ran, update));
    Update();
    Update();  // the parent's first step starts the child
    EXPECT_TRUE(*seenAtOnce) << "the entity exists at once; its component waits for the iteration's end";
    ASSERT_TRUE(child->HasComponent<CoroutineComp>());
    Update();
    EXPECT_TRUE(ran->empty()) << "the child's first update only reaches its sequence";
    Update();
    Update();
    // The child was started in update 2 and got its component at the end of it. Update 3 reaches
    // its sequence, and its single yield makes two steps, in updates 4 and 5.
    EXPECT_THAT(*ran, ElementsAre(4, 5));
    EXPECT_FALSE(child->IsAlive());
}

Enumerator DestroysItself(std::shared_ptr<Entity> self) {
    co_yield nullptr;
    // The routine also ends in this step, so its own destruction and the end of the routine, which
    // removes the entity too, meet in the same update.
    self->Destroy();
}

// The handle is stored only after StartCoroutine returns. That is early enough, because the
// routine reads it in its second step: update 1 reaches the sequence, update 2 runs to the yield
// and update 3 destroys the entity.
TEST_F(CoroutineSystemTest, ARoutineThatDestroysItsOwnEntityFreesItsRecordOnce) {
    auto self = std::make_shared<Entity>(Entity::Null);
    *self = routines().StartCoroutine(DestroysItself(self));
    // A second routine in the same iteration shows that the removal hits only the entity that
    // asked for it.
    const Entity bystander = routines().StartCoroutine(HoldsToken(std::make_shared<int>(0), ran, update));
    for (int i = 0; i < 3; ++i) Update();
    EXPECT_FALSE(self->IsAlive());
    EXPECT_TRUE(bystander.IsAlive());
    // A record freed twice would come back from two creations.
    const Entity first = world->CreateEntity();
    const Entity second = world->CreateEntity();
    EXPECT_NE(first.id.idx, second.id.idx);
    // A new entity must not take over the record of the bystander, which is still alive.
    EXPECT_NE(first.id.idx, bystander.id.idx);
    EXPECT_NE(second.id.idx, bystander.id.idx);
}

}  // namespace
