/*
 * Drives an animator state machine through Play and Update calls and reads the outcome back with
 * IsState, CurrentState and Sample. Play only queues a request and Update both commits it and
 * moves time on, so a check of a newly played state comes after an Update, if need be one of zero
 * seconds. The fixture parses one shared JSON controller into a fresh machine for each test, so no
 * state time leaks between tests. States are addressed by hash, either of the full "Layer.State"
 * path or of the short name. The last test feeds the parser broken controllers and reads its error
 * messages.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/MathTestSupport.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorStateMachine.h"

using namespace Engine;
using MathTest::Near;

namespace {

// The numbers in the tests below follow from these lengths and speeds, so change them together.
// "Base Layer" gives no defaultState and starts in its first state, Idle, while "Overlay" names
// Glow although Flash comes first, which covers both ways of choosing a start. CubeDestroy is the
// one state with a "next" and with curves.
constexpr const char* kController = R"({
  "layers": [
    { "name": "Base Layer",
      "states": [
        { "name": "Idle", "length": 1, "loop": true },
        { "name": "CubeDestroy", "length": 2, "loop": false, "next": "Gone",
          "curves": { "scale": [ { "time": 0, "value": [1, 1, 1] }, { "time": 2, "value": [0, 0, 0] } ] } },
        { "name": "Gone", "length": 1 },
        { "name": "Spin", "length": 1, "loop": true, "speed": 2 }
      ] },
    { "name": "Overlay", "defaultState": "Glow",
      "states": [ { "name": "Flash", "length": 0.5 }, { "name": "Glow", "length": 1, "loop": true } ] }
  ]
})";

class AnimatorStateMachineTest : public ::testing::Test {
protected:
    AnimatorStateMachine machine{AnimatorController::Parse(kController, "test.anim.json")};
};

TEST(AnimatorHashTest, IsFixedAndTellsFullPathsFromShortNames) {
    // FNV-1a reference values, so stored hashes stay valid across builds.
    EXPECT_EQ(AnimatorHash(""), static_cast<std::int32_t>(2166136261u));
    // The 32-bit value has its top bit set, so the cast turns it into a negative number; stored
    // hashes are signed.
    EXPECT_EQ(AnimatorHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_NE(AnimatorHash("Base Layer.SettingsHide"), AnimatorHash("SettingsHide"));
}

TEST_F(AnimatorStateMachineTest, LayersStartInTheirDefaultState) {
    EXPECT_TRUE(machine.IsState(0, AnimatorHash("Base Layer.Idle")));
    EXPECT_TRUE(machine.IsState(1, AnimatorHash("Overlay.Glow")));
    // A layer index out of range is not an error: it yields an info whose hash is 0, and IsState
    // answers false for it.
    EXPECT_EQ(machine.CurrentState(5).fullPathHash, 0);
    EXPECT_FALSE(machine.IsState(-1, AnimatorHash("Base Layer.Idle")));
}

TEST_F(AnimatorStateMachineTest, PlayTakesEffectAtTheNextUpdate) {
    ASSERT_TRUE(machine.Play(AnimatorHash("Base Layer.CubeDestroy"), 0));
    // The request is only queued at this point, so the old state still shows.
    EXPECT_TRUE(machine.IsState(0, AnimatorHash("Base Layer.Idle")));
    machine.Update(0.5f);
    const auto info = machine.CurrentState(0);
    EXPECT_EQ(info.fullPathHash, AnimatorHash("Base Layer.CubeDestroy"));
    EXPECT_EQ(info.shortNameHash, AnimatorHash("CubeDestroy"));
    EXPECT_TRUE(info.IsName("CubeDestroy"));
    EXPECT_FALSE(info.loop);
    // The new state starts at zero and gets the whole step: 0.5 s of a 2 s state is 0.25.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
}

TEST_F(AnimatorStateMachineTest, NormalizedTimeGrowsPastOneForLoopingAndEndedStates) {
    // Expected is dt * updates * speed / length: 0.25 * 6 / 1 for Idle, 0.125 * 6 / 0.5 for Flash
    // and 0.25 * 3 * 2 / 1 for Spin, which all come to 1.5.
    struct Case {
        const char* state;
        float dt;
        int updates;
        float expected;
    };
    // Idle loops (length 1); Overlay.Flash ends without a next state; Spin loops at speed 2.
    const Case cases[] = {{"Base Layer.Idle", 0.25f, 6, 1.5f}, {"Overlay.Flash", 0.125f, 6, 1.5f},
                          {"Spin", 0.25f, 3, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A new machine on the same parsed controller keeps the time of one case out of the next.
        AnimatorStateMachine m{machine.Controller()};
        // Layer -1 leaves it to Play to find the layer that holds the state, by full path or, for
        // Spin, by short name.
        ASSERT_TRUE(m.Play(AnimatorHash(c.state), -1, 0.0f));
        for (int i = 0; i < c.updates; ++i) m.Update(c.dt);
        const int layer = std::string(c.state).starts_with("Overlay") ? 1 : 0;
        EXPECT_TRUE(m.IsState(layer, AnimatorHash(c.state)));
        EXPECT_NEAR(m.CurrentState(layer).normalizedTime, c.expected, 1e-5f);
    }
}

TEST_F(AnimatorStateMachineTest, CurrentStateContinuesUnlessATimeIsGiven) {
    machine.Update(0.75f);
    machine.Play(AnimatorHash("Idle"));
    // A step of zero seconds commits the queued Play without adding time, so what is read next is
    // exactly the start time Play chose.
    machine.Update(0.0f);
    EXPECT_FLOAT_EQ(machine.CurrentState(0).normalizedTime, 0.75f);
    // With an explicit time even the state already running jumps, here back from 0.75 to 0.25.
    machine.Play(AnimatorHash("Idle"), 0, 0.25f);
    machine.Update(0.0f);
    EXPECT_FLOAT_EQ(machine.CurrentState(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorStateMachineTest, UnknownStatesQueueNothing) {
    EXPECT_FALSE(machine.Play(AnimatorHash("Base Layer.Nope")));
    EXPECT_FALSE(machine.Play(AnimatorHash("Base Layer.Glow"), 0));  // a state of another layer
    // Idle exists, but layer 7 does not, so the call is refused too.
    EXPECT_FALSE(machine.Play(AnimatorHash("Idle"), 7));
    // A refused Play must leave nothing behind for this Update to commit; both layers stay in
    // their defaults.
    machine.Update(0.5f);
    EXPECT_TRUE(machine.IsState(0, AnimatorHash("Idle")));
    EXPECT_TRUE(machine.IsState(1, AnimatorHash("Glow")));
}

TEST_F(AnimatorStateMachineTest, EndedStateMovesOnToItsNextStateCarryingTheOvershoot) {
    machine.Play(AnimatorHash("CubeDestroy"));
    machine.Update(1.5f);
    EXPECT_TRUE(machine.IsState(0, AnimatorHash("CubeDestroy")));
    machine.Update(1.0f);  // 0.5 s past the end of a 2 s state
    EXPECT_TRUE(machine.IsState(0, AnimatorHash("Gone")));
    // 1.5 s + 1.0 s is 2.5 s, so 0.5 s carries over into Gone, whose length is 1.
    EXPECT_NEAR(machine.CurrentState(0).normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorStateMachineTest, CurvesSampleAtTheStateTime) {
    EXPECT_FALSE(machine.Sample(0).localScale);  // Idle has no curves
    machine.Play(AnimatorHash("CubeDestroy"));
    machine.Update(0.5f);
    const auto sample = machine.Sample(0);
    ASSERT_TRUE(sample.localScale);
    // Scale runs from 1 to 0 over 2 s, so at 0.5 s a quarter of the way is done and 0.75 is left.
    EXPECT_TRUE(Near(*sample.localScale, {0.75f, 0.75f, 0.75f}));
    // Each property of a sample is set only if the state has a curve for it; CubeDestroy has none
    // for position.
    EXPECT_FALSE(sample.localPosition);
}

TEST(AnimatorControllerTest, BadAssetsNameTheSourceAndTheField) {
    // The fragment is the part of the message that tells which field or rule the JSON breaks.
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {"{ \"layers\": [ ", "byte"},
        {"{}", "field 'layers'"},
        {R"({"layers":[{"name":"L","states":[{"name":"A"}]}]})", "state 'A', field 'length'"},
        {R"({"layers":[{"name":"L","states":[{"name":"A","length":1,"next":"B"}]}]})", "field 'next'"},
        {R"({"layers":[{"name":"L","states":[{"name":"A","length":1},{"name":"A","length":1}]}]})", "field 'name'"},
        {R"({"layers":[{"name":"L","defaultState":"Z","states":[{"name":"A","length":1}]}]})", "defaultState"},
        {R"({"layers":[{"name":"L","states":[{"name":"A","length":1,"curves":{"scale":[
            {"time":1,"value":[1,1,1]},{"time":0,"value":[1,1,1]}]}}]}]})", "time order"},
        {R"({"layers":[{"name":"L","states":[{"name":"A","length":1,"curves":{"color":[{"time":0,"value":[1]}]}}]}]})",
         "field 'color'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)AnimatorController::Parse(c.json, "bad.anim.json");
            // Reports the missing exception without leaving the loop, so the remaining cases still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.anim.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
