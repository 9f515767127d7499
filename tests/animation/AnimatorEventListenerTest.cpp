// Animator state listeners: the poll as a value, and the component that calls back from the late step.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation/AnimationEventExtensions.h"
#include "animation/AnimatorEventListenerMono.h"
#include "animation/AnimatorExtensions.h"
#include "base/Errors.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/testing/Host.h"

namespace Tavro::Animation {
namespace {

// One layer with three states of length 1. Only "Once" does not loop, which the restart case below
// relies on.
constexpr const char* kController = R"({ "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
    { "name": "Idle", "length": 1, "loop": true },
    { "name": "Once", "length": 1, "loop": false },
    { "name": "Spin", "length": 1, "loop": true } ] } ] })";

// The hashes are taken from the full path, layer name first.
const std::int32_t kIdle = Engine::Animator::Hash("Base Layer.Idle");
const std::int32_t kOnce = Engine::Animator::Hash("Base Layer.Once");
const std::int32_t kSpin = Engine::Animator::Hash("Base Layer.Spin");

class AnimatorListener : public ::testing::Test {
protected:
    AnimatorListener() {
        animator = Engine::GameObject::Create("cube")->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::Parse(kController, "test controller"));
        animator->speed = 0.0f;  // time moves only where a test puts it
    }

    /// Puts the base layer at `state`, normalized time `time`, at once.
    void Set(std::int32_t state, float time) {
        // Play makes the request and the zero-length Advance applies it without adding time.
        animator->Play(state, 0, time);
        animator->Advance(0.0f);
    }

    // As a member, the host exists before the constructor body creates the object.
    Engine::Testing::Host host;
    Engine::Animator* animator = nullptr;
};

// One step of a case: where the animator is put, and what the listener's Update must then return.
struct Poll {
    std::int32_t state;
    float time;
    bool fires;
};

TEST_F(AnimatorListener, PollFiresAtThePointOnLeavingAndOncePerLoop) {
    struct Case {
        const char* name;
        std::int32_t watched;
        float point;
        // Handed to every Update call; the listener itself is created without it.
        bool repeat;
        std::vector<Poll> polls;
    };
    // Times count whole loops, so 2.3 is already past a point of 0.9. In the looped case 1.05
    // fires for the point passed at 0.9, and that uses up the second loop's turn: 1.95 stays
    // silent although it is past 1.9. The next call back comes at 2.92, in the third loop.
    const Case cases[] = {
        {"one shot at 0.5", kOnce, 0.5f, false,
         {{kOnce, 0.2f, false}, {kOnce, 0.5f, true}, {kOnce, 0.7f, false}, {kIdle, 0.1f, false}}},
        {"point 0 fires on the first poll that sees the state", kOnce, 0.0f, false,
         {{kIdle, 0.4f, false}, {kOnce, 0.0f, true}}},
        {"leaving at 0.3 fires a 0.8 listener", kOnce, 0.8f, false, {{kOnce, 0.3f, false}, {kIdle, 0.1f, true}}},
        {"made while already in a later loop", kSpin, 0.9f, false, {{kSpin, 2.3f, true}}},
        {"looped 0.9: once per loop, also across a wrap", kSpin, 0.9f, true,
         {{kSpin, 0.5f, false},
          {kSpin, 0.85f, false},
          {kSpin, 1.05f, true},
          {kSpin, 1.5f, false},
          {kSpin, 1.95f, false},
          {kSpin, 2.1f, false},
          {kSpin, 2.92f, true}}},
        {"non-looping restart re-arms", kOnce, 0.5f, true,
         {{kOnce, 0.6f, true}, {kOnce, 0.8f, false}, {kOnce, 0.1f, false}, {kOnce, 0.55f, true}}},
    };
    for (const Case& c : cases) {
        // No case watches Idle, so each new listener starts outside its state and carries nothing
        // over from the case before.
        Set(kIdle, 0.0f);
        AnimatorEventListener listener = AnimationEventExtensions::TavCreateListener(*animator, c.watched, c.point);
        for (std::size_t i = 0; i < c.polls.size(); ++i) {
            const Poll& p = c.polls[i];
            Set(p.state, p.time);
            // One Update per placement, since the listener remembers earlier polls and a second
            // call could change the result.
            EXPECT_EQ(listener.Update(c.repeat), p.fires) << c.name << ", poll " << i;
        }
    }
}

// A default-made listener has no animator, and polling it throws instead of returning false.
TEST_F(AnimatorListener, PollWithoutAnAnimatorFails) {
    AnimatorEventListener listener;
    EXPECT_THROW(listener.Update(false), NullReferenceError);
}

TEST_F(AnimatorListener, OneShotComponentCallsBackOnceAndRemovesItself) {
    int calls = 0;
    // Two listeners with different points show that each is removed on its own: the first at 0.6,
    // the second at 0.95.
    AnimationEventExtensions::TavAddListener(*animator, kOnce, 0.5f, [&] { ++calls; });
    AnimationEventExtensions::TavAddListener(*animator, kOnce, 0.9f, nullptr);  // a null action is skipped
    animator->Play(kOnce, 0, 0.2f);
    host.Step();
    EXPECT_EQ(calls, 0);
    animator->Play(kOnce, 0, 0.6f);
    host.Step();
    EXPECT_EQ(calls, 1);
    // The 0.5 listener has fired and is gone; the one waiting for 0.9 is still there.
    EXPECT_EQ(animator->GetComponents<AnimatorEventListenerMono>().size(), 1u);
    animator->Play(kOnce, 0, 0.95f);
    host.Step(2);
    // Time 0.95 is past 0.5 as well, so an unchanged count shows that the first listener did not
    // fire again.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(animator->GetComponents<AnimatorEventListenerMono>().empty());
}

TEST_F(AnimatorListener, DeactivatingTheObjectRemovesTheListenersMarkedForIt) {
    AnimationEventExtensions::TavAddListener(*animator, kOnce, 0.5f, nullptr, true);
    AnimationEventExtensions::TavAddListener(*animator, kOnce, 0.5f, nullptr, true);
    // Both were added with the flag on. Clearing it on the second leaves one listener of each kind
    // to compare.
    animator->GetComponents<AnimatorEventListenerMono>()[1]->removeOnDisable = false;
    host.Step();
    animator->gameObject()->SetActive(false);
    host.Step();
    const auto left = animator->GetComponents<AnimatorEventListenerMono>();
    ASSERT_EQ(left.size(), 1u);
    // The count alone would not tell which one stayed; the flag shows it is the unmarked one.
    EXPECT_FALSE(left[0]->removeOnDisable);
}

TEST_F(AnimatorListener, StateTestsAndTheInverseKinematicsRelay) {
    Set(kSpin, 0.3f);
    EXPECT_TRUE(AnimatorExtensions::TavIsState(*animator, kSpin));
    EXPECT_FALSE(AnimatorExtensions::TavIsState(*animator, kOnce));
    // The same test, made on a state value instead of the animator.
    EXPECT_TRUE(AnimatorExtensions::TavIsState(animator->CurrentState(0), kSpin));

    auto* ik = animator->gameObject()->AddComponent<AnimatorExtensions::IKListenerMono>();
    // A second add returns the existing component, so there is one relay per object.
    EXPECT_EQ(animator->gameObject()->AddComponent<AnimatorExtensions::IKListenerMono>(), ik);
    std::vector<int> layers;
    auto token = ik->listener.Subscribe([&](int layer) { layers.push_back(layer); });
    animator->Advance(0.0f);
    // The controller has a single layer, so one Advance reports index 0 once.
    EXPECT_EQ(layers, std::vector<int>{0});
    ik->listener.Unsubscribe(token);
    animator->Advance(0.0f);
    // The one entry is from the first Advance; the second reached no handler.
    EXPECT_EQ(layers.size(), 1u);
}

}  // namespace
}  // namespace Tavro::Animation
