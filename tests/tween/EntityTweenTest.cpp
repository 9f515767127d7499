// Tweens on engine transforms: entity tweens under TweenSystem, and runners played by engine coroutines.

#include <gtest/gtest.h>

#include <memory>

#include "base/Errors.h"
#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/SystemManager.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "tween/Easing.h"
#include "tween/EntityTweenExtensions.h"
#include "tween/PositionInterpolationExtensions.h"
#include "tween/ScaleInterpolationExtension.h"
#include "tween/TweenComp.h"
#include "tween/TweenComponents.h"
#include "tween/TweenRunner.h"
#include "tween/TweenRunnerExtensions.h"
#include "tween/TweenSystem.h"

namespace {

using namespace Tavro;
using namespace Tavro::Tween;
using Ecs::Entity;
using Engine::Quaternion;
using Engine::Vector3;
using Mono = TweenRunner::TweenRunnerMono;

// Runs during static initialisation, so the component types are registered before the first
// fixture creates a world.
const bool registered = [] {
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, TweenComponents>{});
    return true;
}();

Engine::Testing::HostOptions QuarterSecondFrames() {
    Engine::Testing::HostOptions options;
    // A quarter of a second is exact in binary, so frame times add up without rounding and most
    // positions below can be compared for equality.
    options.dt = 0.25f;
    return options;
}

// A headless engine at 0.25 s frames, one object and the entity that carries its transform.
class TransformTweenTest : public ::testing::Test {
protected:
    // Declaration order matters here. The engine must exist before the object, the world before
    // the systems, and both the world and the transform before the entity. Destruction runs in
    // reverse, so the engine goes last.
    Engine::Testing::Host host{QuarterSecondFrames()};
    std::unique_ptr<Ecs::World> world = std::make_unique<Ecs::World>(64);
    Ecs::SystemManager systems{*world};
    Engine::GameObject* object = Engine::GameObject::Create("Tweened");
    Engine::Transform& transform = *object->transform();
    Entity entity = MakeEntity(transform);

    TransformTweenTest() { host.Step(); }  // the frame time is the host's from here on

    Entity MakeEntity(Engine::Transform& t) {
        Entity e = world->CreateEntity();
        // The component stores the address of the transform, so entity tweens move that very
        // object.
        e.AddComponent<EcsOrvex::TransformComp>({{}, &t});
        return e;
    }
    // One frame of the level loop: the engine frame, then the tween step.
    void Frame() {
        // The engine steps first because it sets the frame time that the tween step then uses.
        host.Step();
        systems.Get<TweenSystem>().Update();
    }
};

TEST_F(TransformTweenTest, EntityMoveInQuarterSecondFramesEndsAndLeavesInTheFourthFrame) {
    // The pointer returned by Tween is a temporary. The runner lives on because the entity's
    // TweenComp holds it too.
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 1.0f, {8, -4, 2}, &Easing::Linear);
    const float expectedX[] = {2, 4, 6, 8};
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        EXPECT_EQ(transform.position().x, expectedX[frame]) << frame;
        // The component is still there after frames 0 to 2 and is gone after frame 3, the same
        // frame that writes the final pose.
        EXPECT_EQ(entity.HasComponent<TweenComp>(), frame < 3) << frame;
    }
    EXPECT_EQ(transform.position(), (Vector3{8, -4, 2}));
}

TEST_F(TransformTweenTest, CallbackAfterAMoveRunsInTheAdvanceThatPassesItsEnd) {
    int calls = 0;
    auto runner = EntityTweenExtensions::Tween(entity, false);
    MoveTo(*runner, 0.5f, {10, 0, 0}, &Easing::Linear).AddCallback([&] { ++calls; });
    // The runner is advanced directly, without the system. The move uses 0.5 s of the 0.7 s, and
    // the remainder reaches the callback in the same call.
    EXPECT_TRUE(runner->UpdateForward(0.7f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transform.position(), (Vector3{10, 0, 0}));
}

TEST_F(TransformTweenTest, ChainBuiltAfterTheTransformMovedStartsFromConstructionTime) {
    transform.localScale = {2, 2, 2};
    auto runner = EntityTweenExtensions::Tween(entity, false);
    // These changes come after the runner has read its start pose, so the chain must ignore them:
    // the move starts at the origin and the scale at 2.
    transform.SetPosition({4, 0, 0});
    transform.localScale = {9, 9, 9};
    MoveTo(*runner, 1.0f, {0, 8, 0}, &Easing::Linear);
    ScaleTo(*runner, 1.0f, {4, 4, 4}, &Easing::Linear);
    Frame();
    EXPECT_EQ(transform.position(), (Vector3{0, 2, 0}));
    // Six frames make 1.5 s: the whole move and half of the scale. Halfway from 2 to 4 is 3;
    // starting from the later scale of 9 would give 6.5.
    for (int frame = 0; frame < 5; ++frame) Frame();  // halfway through the scale
    EXPECT_EQ(transform.localScale, (Vector3{3, 3, 3}));
}

TEST_F(TransformTweenTest, WriteBackOverwritesTheCallbacksMoveButKeepsOtherCodesRotation) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    // The callback sets the position during the advance, but the runner writes its own pose when
    // the advance ends, so (10, 0, 0) wins. The wait behind it keeps the chain unfinished.
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 0.5f, {10, 0, 0}, &Easing::Linear)
        .AddCallback([&] { transform.SetPosition({-1, -1, -1}); })
        .Wait(1.0f);
    Frame();
    // The chain does not animate rotation. The runner has to pick up the current one each frame,
    // or its write-back would undo this turn.
    transform.SetRotation(turned);  // other code between frames
    Frame();                        // the move ends and the callback runs
    EXPECT_EQ(transform.position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(transform.rotation(), turned);
}

TEST_F(TransformTweenTest, SecondEntityTweenReplacesTheFirst) {
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 1.0f, {8, 0, 0}, &Easing::Linear);
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 1.0f, {0, 8, 0}, &Easing::Linear);
    Frame();
    // An x of 0 shows that the first tween no longer runs; had it still been playing, it would
    // have moved x to 2.
    EXPECT_EQ(transform.position(), (Vector3{0, 2, 0}));
}

TEST_F(TransformTweenTest, ForceCompleteTwiceEndsTheTweenThenRemovesIt) {
    EXPECT_FALSE(EntityTweenExtensions::ForceCompleteTween(entity)) << "no tween";
    int calls = 0;
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 1.0f, {8, 0, 0}, &Easing::Linear).AddCallback([&] {
        ++calls;
    });
    // The first call plays the chain to its end, callback included, and returns true. It marks the
    // component as completed but leaves it on the entity.
    EXPECT_TRUE(EntityTweenExtensions::ForceCompleteTween(entity));
    EXPECT_EQ(transform.position(), (Vector3{8, 0, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(entity.GetComponent<TweenComp>().completed);
    // The second call finds the completed mark, removes the component and returns false, as it
    // does for an entity without a tween. The callback does not belong to this call.
    EXPECT_FALSE(EntityTweenExtensions::ForceCompleteTween(entity));
    EXPECT_FALSE(entity.HasComponent<TweenComp>());
}

TEST_F(TransformTweenTest, ForceCompletedTweenLeavesInTheNextFrame) {
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 1.0f, {8, 0, 0}, &Easing::Linear);
    ASSERT_TRUE(EntityTweenExtensions::ForceCompleteTween(entity));
    EXPECT_TRUE(entity.HasComponent<TweenComp>());
    // Without a second force, the system's next update removes the completed component.
    Frame();
    EXPECT_FALSE(entity.HasComponent<TweenComp>());
}

// The callbacks of a forced tween run outside any iteration, so their changes to the entity happen at once.
TEST_F(TransformTweenTest, ForceCompleteSurvivesCallbacksThatChangeTheEntity) {
    std::shared_ptr<TweenRunner> replacement;
    // The callback puts a new tween on the entity while the old runner is still executing. The old
    // runner must stay alive until its call returns, although the component no longer refers to
    // it.
    MoveTo(*EntityTweenExtensions::Tween(entity, false), 1.0f, {8, 0, 0}, &Easing::Linear).AddCallback([&] {
        replacement = EntityTweenExtensions::Tween(entity, false);
    });
    EXPECT_TRUE(EntityTweenExtensions::ForceCompleteTween(entity));
    ASSERT_TRUE(entity.HasComponent<TweenComp>());
    EXPECT_EQ(entity.GetComponent<TweenComp>().tweenRunner, replacement);
    // The completed mark is set for the tween that was forced. Marking whatever component the
    // entity has afterwards would end the replacement before it played.
    EXPECT_FALSE(entity.GetComponent<TweenComp>().completed) << "the new tween has not been forced";

    Entity other = MakeEntity(transform);
    MoveTo(*EntityTweenExtensions::Tween(other, false), 1.0f, {8, 0, 0}, &Easing::Linear).AddCallback([&] {
        // Here the entity itself is gone when the callback returns, so the force may not touch its
        // component afterwards. The call still reports true.
        other.Destroy();
    });
    EXPECT_TRUE(EntityTweenExtensions::ForceCompleteTween(other));
    EXPECT_FALSE(other.IsAlive());
}

TEST_F(TransformTweenTest, WorldRunnersWriteWorldPoseLocalRunnersLocalPoseBothLocalScale) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 2};
    // With false the child keeps its local pose, so its local origin now lies at the parent's
    // position. That is why the world runner below starts from x = 10.
    transform.SetParent(parent->transform(), false);

    auto worldRunner = TweenRunnerExtensions::Tween(&transform, false);
    EXPECT_EQ(worldRunner->tweenSetupState.pos, (Vector3{10, 0, 0}));
    // A duration of zero completes even when the advance is 0 s, so the end values are written at
    // once.
    MoveTo(*worldRunner, 0.0f, {12, 0, 0}, &Easing::Linear);
    ScaleTo(*worldRunner, 0.0f, {3, 3, 3}, &Easing::Linear);
    worldRunner->UpdateForward(0.0f);
    // The parent sits at 10 with scale 2, so world x = 10 + 2 * local x. Reaching 12 needs a local
    // x of 1; the tolerance allows for rounding in the inverse.
    EXPECT_NEAR(transform.localPosition.x, 1.0f, 1e-6f);  // through the parent's inverse
    EXPECT_NEAR(transform.position().x, 12.0f, 1e-5f);
    EXPECT_EQ(transform.localScale, (Vector3{3, 3, 3}));

    auto local = TweenRunnerExtensions::Tween(&transform, true);
    MoveTo(*local, 0.0f, {12, 0, 0}, &Easing::Linear);
    local->UpdateForward(0.0f);
    // The same target of 12 now goes into the local position unchanged, which puts the child at
    // world x = 34.
    EXPECT_EQ(transform.localPosition, (Vector3{12, 0, 0}));
    EXPECT_EQ(transform.localScale, (Vector3{3, 3, 3}));
}

TEST_F(TransformTweenTest, CoroutineWithoutOwnerPlaysOnAHostThatGoesWhenDone) {
    auto runner = TweenRunnerExtensions::Tween(&transform, false);
    MoveTo(*runner, 1.0f, {8, 0, 0}, &Easing::Linear);
    EXPECT_TRUE(runner->RunCoroutine());
    runner.reset();  // the coroutine holds it
    EXPECT_EQ(transform.position().x, 2.0f) << "the first advance runs inside the call";
    // No owner was given, so a host component was added to the tweened object itself.
    ASSERT_NE(object->GetComponent<Mono>(), nullptr);
    // The call covered the first quarter, these two frames bring x to 6, and one more finishes the
    // move and removes the host component. The object stays.
    host.Step(2);
    EXPECT_EQ(transform.position().x, 6.0f);
    host.Step();
    EXPECT_EQ(transform.position().x, 8.0f);
    EXPECT_EQ(object->GetComponent<Mono>(), nullptr);
}

TEST_F(TransformTweenTest, CoroutineHostsChosenOrAdded) {
    class Owner : public Engine::SceneComponent {};
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Owner>();
    auto runner = TweenRunnerExtensions::Tween(&transform, false);
    MoveTo(*runner, 0.5f, {8, 0, 0}, &Easing::Linear);
    EXPECT_TRUE(runner->RunCoroutine(owner));
    EXPECT_EQ(object->GetComponent<Mono>(), nullptr) << "the owner hosts it";
    host.Step(2);
    EXPECT_EQ(transform.position().x, 8.0f);
    // The given owner is not cleaned up when the tween ends, unlike a host that the runner added
    // for itself.
    EXPECT_NE(owner->gameObject(), nullptr);

    // The counter is passed as a parameter and not captured. The coroutine keeps the reference in
    // its own frame, whereas captures would belong to the lambda object, which must then outlive
    // the routine.
    auto waits = [](int& steps) -> Engine::Enumerator {
        ++steps;
        co_yield nullptr;
        ++steps;
    };
    int steps = 0;
    EXPECT_TRUE(runner->StartCoroutine(nullptr, waits(steps)));
    host.Step(2);
    // One count comes from before the yield and one from after it, so the routine was resumed and
    // ran to its end.
    EXPECT_EQ(steps, 2);
    EXPECT_NE(object->GetComponent<Mono>(), nullptr) << "a host added for any routine stays";
}

TEST_F(TransformTweenTest, MissingTargetsAndUnsharedRunnersFail) {
    EXPECT_THROW((void)TweenRunnerExtensions::Tween(nullptr, false), NullReferenceError);
    // The new entity has no TransformComp, so there is nothing to tween, and this fails like the
    // null transform above.
    EXPECT_THROW((void)EntityTweenExtensions::Tween(world->CreateEntity(), false), NullReferenceError);

    // This runner lives on the stack. A coroutine has to share ownership of its runner to keep it
    // alive between frames, which is impossible here, so the call throws.
    TweenRunner unshared(&transform, false);
    EXPECT_THROW((void)unshared.RunCoroutine(), InvalidOperationError);

    auto runner = TweenRunnerExtensions::Tween(&transform, false);
    MoveTo(*runner, 1.0f, {8, 0, 0}, &Easing::Linear);
    Engine::Destroy(object);
    // The destruction has taken effect after this step. The runner still refers to the object, and
    // its next advance must throw instead of writing to it.
    host.Step();
    EXPECT_THROW(runner->UpdateForward(0.25f), NullReferenceError);
}

}  // namespace
