/*
 * Drives an Animator through whole frames of a test host and checks which state it reports, and
 * when. The order within a frame matters: components run Update, then the animator advances and
 * makes its IK pass, then LateUpdate runs. A state requested in Update is therefore first seen in
 * LateUpdate. Elapsed time comes from counting steps of fixed length, and results are read from
 * the animator, the transform or the host's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/MathTestSupport.h"
#include "engine/animation/Animator.h"

using namespace Engine;
using MathTest::Near;

namespace {

// Plays a state in its Update when asked and notes what the animator reports in Update and LateUpdate, and in
// the IK pass.
class AnimatorProbe : public SceneComponent, public IAnimatorIKHandler {
public:
    std::string playInUpdate;
    std::vector<std::string> notes;

    void Update() override {
        auto* animator = GetComponent<Animator>();
        if (!playInUpdate.empty()) animator->Play(playInUpdate);
        // Cleared so that the request is made in one frame only; repeating it could restart the
        // state.
        playInUpdate.clear();
        notes.push_back(std::string("update ") + (animator->IsState(0, "CubeDestroy") ? "destroy" : "other"));
    }
    void LateUpdate() override {
        const bool destroying = GetComponent<Animator>()->IsState(0, "CubeDestroy");
        notes.push_back(std::string("late ") + (destroying ? "destroy" : "other"));
    }
    void OnAnimatorIK(int layer) override { notes.push_back("ik " + std::to_string(layer)); }
};

class AnimatorComponentTest : public ::testing::Test {
protected:
    // Members are initialized in order of declaration, so the host is up before GameObject::Create
    // runs for the cube.
    Testing::Host host{[] {
        auto options = EngineTest::TestHostOptions();
        // An eighth of a second is exact in binary, so summed steps hit times such as 0.5 s
        // without rounding error.
        options.dt = 0.125f;
        return options;
    }()};
    GameObject* cube = GameObject::Create("Cube");
    Animator* animator = nullptr;
    AnimatorProbe* probe = nullptr;

    void SetUp() override {
        animator = cube->AddComponent<Animator>();
        animator->controller = "animation/Cube.anim.json";
        probe = cube->AddComponent<AnimatorProbe>();
        // One frame runs with the controller set, and its notes are dropped so that a test sees
        // only its own frames.
        host.Step();
        probe->notes.clear();
    }
};

TEST_F(AnimatorComponentTest, PlayIsCurrentFromTheNextAnimatorUpdate) {
    probe->playInUpdate = "Base Layer.CubeDestroy";
    host.Step();
    // Play has already been called when "update other" is noted, so the request waits for the
    // animator's own update.
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"update other", "ik 0", "late destroy"}));
    EXPECT_EQ(animator->CurrentState(0).fullPathHash, Animator::Hash("Base Layer.CubeDestroy"));
}

TEST_F(AnimatorComponentTest, NormalizedTimeAfterOneAndAHalfLengths) {
    animator->Play("Spin", 0, 0.0f);  // 0.5 s loop
    host.Step(6);                     // 0.75 s
    const auto looping = animator->CurrentState(0);
    EXPECT_TRUE(looping.loop);
    // 0.75 s divided by the 0.5 s length gives 1.5: the whole part counts finished loops and the
    // fraction is the position in the current one.
    EXPECT_FLOAT_EQ(looping.normalizedTime, 1.5f);
    EXPECT_EQ(static_cast<int>(looping.normalizedTime), 1);  // one loop done

    animator->Play("Gone", 0, 0.0f);  // 1 s, no next state
    host.Step(12);
    EXPECT_FALSE(animator->CurrentState(0).loop);
    // Twelve steps make 1.5 s of a 1 s state. Without looping the value still runs past 1 instead
    // of stopping there.
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 1.5f);
}

TEST_F(AnimatorComponentTest, UnknownStateWarnsAndChangesNothing) {
    host.Step(2);
    const auto before = animator->CurrentState(0);
    animator->Play("Base Layer.Missing");
    host.Step();
    EXPECT_EQ(host.LogLinesContaining("Base Layer.Missing", LogType::Warning).size(), 1u);
    EXPECT_EQ(animator->CurrentState(0).fullPathHash, before.fullPathHash);
    // The running state goes on as if Play had not been called: one step of 0.125 s in a state 1 s
    // long adds 0.125.
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, before.normalizedTime + 0.125f);
}

TEST_F(AnimatorComponentTest, ScaleCurveShowsOnTheTransformAndTheStateMovesOnWhenItEnds) {
    animator->Play("CubeDestroy");
    host.Step(2);  // 0.25 s of 0.5
    EXPECT_TRUE(Near(cube->transform()->localScale, {0.5f, 0.5f, 0.5f}));
    host.Step(2);
    // Another 0.25 s reaches the end of the 0.5 s state, and the animator moves on to Gone by
    // itself. The scale keeps the last value of the curve.
    EXPECT_TRUE(animator->IsState(0, "Base Layer.Gone"));
    EXPECT_TRUE(Near(cube->transform()->localScale, {0, 0, 0}));
}

TEST_F(AnimatorComponentTest, MissingControllerIsReportedOnceAndPlaysNothing) {
    GameObject* other = GameObject::Create("Other");
    auto* broken = other->AddComponent<Animator>();
    broken->controller = "animation/Nowhere.anim.json";
    host.Step(3);
    broken->Play("Idle");
    EXPECT_EQ(broken->LayerCount(), 0);
    // Three steps and a Play call still give a single error, so the failed load is not reported
    // again each frame.
    EXPECT_EQ(host.LogLinesContaining("Nowhere.anim.json", LogType::Error).size(), 1u);
}

}  // namespace
