// Tween chains and the runner, on a plain pose standing in for a transform.

#include "tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/math/Quaternion.h"
#include "tween/CallbackInterpolation.h"
#include "tween/Easing.h"
#include "tween/GenericInterpolation.h"
#include "tween/JumpInterpolationExtension.h"
#include "tween/PositionInterpolationExtensions.h"
#include "tween/ScaleInterpolationExtension.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using namespace Tavro::Tween;

// A transform's two poses; counts the runner's write-backs.
struct FakeTarget {
    // The two poses are independent: writing one does not change the other, so a test can tell
    // which of them a runner used.
    TweenState world{{0, 0, 0}, Quaternion::identity, {1, 1, 1}};
    TweenState local{{0, 0, 0}, Quaternion::identity, {1, 1, 1}};
    int writes = 0;

    [[nodiscard]] TweenState Read(bool isLocal) const { return isLocal ? local : world; }
};

class TweenRunnerTest : public ::testing::Test {
protected:
    FakeTarget target;

    // The runner copies its setup pose here, so later changes to the target do not alter where its
    // chain starts.
    TweenRunner MakeRunner(bool isLocal = false) { return TweenRunner(target.Read(isLocal), isLocal); }

    // Passes the runner a reader and a writer in place of a transform. Both get the runner's local
    // flag, which picks the pose, and the writer counts its calls.
    bool Advance(TweenRunner& runner, float dt) {
        return runner.UpdateForward(
            dt, [this](bool isLocal) { return target.Read(isLocal); },
            [this](const TweenState& s, bool isLocal) {
                (isLocal ? target.local : target.world) = s;
                ++target.writes;
            });
    }
};

TEST_F(TweenRunnerTest, LinearMoveInQuarterSteps) {
    TweenRunner runner = MakeRunner();
    MoveTo(runner, 1.0f, {8, -4, 2}, &Easing::Linear);
    const float expectedX[] = {2, 4, 6, 8};
    for (int frame = 0; frame < 4; ++frame) {
        bool done = Advance(runner, 0.25f);
        // The advance that reaches the full duration is also the one that reports the end; no
        // extra call is needed.
        EXPECT_EQ(done, frame == 3) << frame;
        EXPECT_EQ(target.world.pos.x, expectedX[frame]) << frame;
    }
    EXPECT_EQ(target.world.pos, (Vector3{8, -4, 2}));  // exactly the target
    EXPECT_EQ(target.writes, 4);
    EXPECT_TRUE(Advance(runner, 0.25f));  // done: nothing more is read or written
    EXPECT_EQ(target.writes, 4);
}

TEST_F(TweenRunnerTest, TimeCarriesOverAndCallbacksRunInTheSameAdvance) {
    TweenRunner runner = MakeRunner();
    std::vector<Vector3> seenByCallback;
    MoveTo(runner, 0.5f, {10, 0, 0}, &Easing::Linear).AddCallback([&] { seenByCallback.push_back(target.world.pos); });
    EXPECT_TRUE(Advance(runner, 0.7f));
    EXPECT_EQ(target.world.pos, (Vector3{10, 0, 0}));
    // The callback ran inside the advance, before the write-back: it saw the pose of the previous frame.
    EXPECT_EQ(seenByCallback, (std::vector<Vector3>{{0, 0, 0}}));

    TweenRunner two = MakeRunner();
    MoveTo(two, 0.25f, {4, 0, 0}, &Easing::Linear);
    MoveTo(two, 0.25f, {4, 8, 0}, &Easing::Linear);  // starts where the first ends
    // The first move takes 0.25 s of the 0.375 s, which leaves 0.125 s, half of the second move. x
    // is already 4 and y is halfway to 8.
    EXPECT_FALSE(Advance(two, 0.375f));
    EXPECT_EQ(target.world.pos, (Vector3{4, 4, 0}));
}

TEST_F(TweenRunnerTest, ChainsStartFromTheSetupStateNotTheLiveTarget) {
    TweenRunner runner = MakeRunner();
    target.world.pos = {3, 0, 0};  // moved after the runner read it
    target.world.scale = {5, 5, 5};
    MoveTo(runner, 1.0f, {10, 0, 0}, &Easing::Linear);
    ScaleTo(runner, 1.0f, {3, 3, 3}, &Easing::Linear);  // from the scale read at construction
    Advance(runner, 0.5f);
    // Half of the way from 0 to 10 is 5. Starting from the live position of 3 would give 6.5.
    EXPECT_EQ(target.world.pos, (Vector3{5, 0, 0}));
    Advance(runner, 1.0f);
    // At 1.5 s the scale step is half done: from 1 to 3 that is 2, while the live scale of 5 would
    // give 4.
    EXPECT_EQ(target.world.scale, (Vector3{2, 2, 2}));
}

TEST_F(TweenRunnerTest, WriteBackKeepsOtherCodesChannelsButOverwritesTheCallbacksMove) {
    TweenRunner runner = MakeRunner();
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    MoveTo(runner, 0.5f, {10, 0, 0}, &Easing::Linear)
        .AddCallback([&] { target.world.pos = {-1, -1, -1}; })
        .Wait(1.0f);
    // This leaves the move half done, so the pose is written once before the other code changes
    // the rotation.
    Advance(runner, 0.25f);
    target.world.rot = turned;  // other code between frames
    Advance(runner, 0.5f);      // completes the move and runs the callback
    // The callback wrote -1 to the target, but the runner's own pose is written after it. The
    // rotation survives because the runner reads the target anew in each advance.
    EXPECT_EQ(target.world.pos, (Vector3{10, 0, 0}));
    EXPECT_EQ(target.world.rot, turned);
}

TEST_F(TweenRunnerTest, LocalRunnersReadAndWriteTheLocalPose) {
    target.local.pos = {1, 1, 1};
    TweenRunner runner = MakeRunner(true);
    MoveTo(runner, 1.0f, {3, 1, 1}, &Easing::Linear);
    Advance(runner, 0.5f);
    EXPECT_EQ(target.local.pos, (Vector3{2, 1, 1}));
    // The world pose of the fake stays at its start, so the runner wrote to the local one alone.
    EXPECT_EQ(target.world.pos, (Vector3{0, 0, 0}));
}

TEST_F(TweenRunnerTest, ForceToEndIgnoresWaits) {
    struct Case {
        const char* name;
        bool withWait;
        bool callbackRuns;
    };
    for (const Case c : {Case{"move, callback", false, true}, Case{"move, wait 5 s, callback", true, false}}) {
        FakeTarget fresh;
        // The target belongs to the fixture and is shared by both cases, so it is reset before the
        // runner reads its start pose.
        target = fresh;
        TweenRunner runner = MakeRunner();
        bool called = false;
        MoveTo(runner, 1.0f, {10, 0, 0}, &Easing::Linear);
        if (c.withWait) runner.Wait(5.0f);
        runner.AddCallback([&] { called = true; });
        runner.ForceToEnd([this](bool l) { return target.Read(l); },
                          [this](const TweenState& s, bool) { target.world = s; });
        // The move reaches its end in both cases. A callback directly behind it also runs, but one
        // behind the 5 s wait does not, and the chain then stays unfinished.
        EXPECT_EQ(target.world.pos, (Vector3{10, 0, 0})) << c.name;
        EXPECT_EQ(called, c.callbackRuns) << c.name;
        EXPECT_EQ(runner.LastTween().IsDone(), c.callbackRuns) << c.name;
    }
}

TEST_F(TweenRunnerTest, EmptyChainIsDoneAtOnceAndWritesWhatItRead) {
    TweenRunner runner = MakeRunner();
    target.world.pos = {7, 7, 7};
    EXPECT_TRUE(Advance(runner, 0.1f));
    // Even without steps the first advance reads and writes once. It writes the live (7, 7, 7),
    // not the origin read at construction, so an empty chain leaves the target where it is.
    EXPECT_EQ(target.writes, 1);
    EXPECT_EQ(target.world.pos, (Vector3{7, 7, 7}));
}

TEST_F(TweenRunnerTest, StepShapes) {
    struct Case {
        const char* name;
        void (*build)(TweenRunner&);
        float time;
        Vector3 pos;
    };
    // The jump follows a parabola: with height 2 at a quarter of the time it gives 4 * 2 * 0.25 *
    // 0.75 = 1.5. The eased move at half time covers 0.5 * 0.5 = 0.25 of 4, which is 1.
    const Case cases[] = {
        {"jump peaks at half time", [](TweenRunner& r) { Jump(r, 1.0f, {0, 2, 0}); }, 0.5f, {0, 2, 0}},
        {"jump lands exactly where it began", [](TweenRunner& r) { Jump(r, 1.0f, {0, 2, 0}); }, 1.0f, {0, 0, 0}},
        {"jump at a quarter", [](TweenRunner& r) { Jump(r, 1.0f, {0, 2, 0}); }, 0.25f, {0, 1.5f, 0}},
        {"eased move", [](TweenRunner& r) { MoveTo(r, 1.0f, {4, 0, 0}, &Easing::SmoothStart2); }, 0.5f, {1, 0, 0}},
        // ElasticOut(0.25) is 1.125; the move clamps it to its end.
        {"overshoot is clamped", [](TweenRunner& r) { MoveTo(r, 1.0f, {4, 0, 0}, &Easing::ElasticOut); }, 0.25f,
         {4, 0, 0}},
        {"zero duration completes at once", [](TweenRunner& r) { MoveTo(r, 0.0f, {4, 0, 0}, &Easing::Linear); },
         0.0f, {4, 0, 0}},
    };
    for (const auto& c : cases) {
        target = FakeTarget{};
        TweenRunner runner = MakeRunner();
        c.build(runner);
        Advance(runner, c.time);
        EXPECT_EQ(target.world.pos, c.pos) << c.name;
    }
}

TEST_F(TweenRunnerTest, GenericStepsAreNotAppliedWhenAppended) {
    struct Teleport : IInterpolation, GenericInterpolation {
        // The step overwrites the position whenever it is updated, so running it while the chain
        // is being built would shift the start of the next move.
        void Update(TweenState& s, float) override { s.pos = {100, 0, 0}; }
    };
    TweenRunner runner = MakeRunner();
    runner.AddInterpolation(1.0f, std::make_shared<Teleport>());
    MoveTo(runner, 1.0f, {0, 10, 0}, &Easing::Linear);  // starts from the construction pose, not (100, 0, 0)
    Advance(runner, 1.5f);
    // At 1.5 s the move is half done: y is 5 and x is 0. A start at 100 would leave x at 50.
    EXPECT_EQ(target.world.pos, (Vector3{0, 5, 0}));
    EXPECT_EQ(runner.LastTween().totalDuration, 2.0f);
}

TEST_F(TweenRunnerTest, EmptyEasingOrCallbackFails) {
    TweenRunner runner = MakeRunner();
    EXPECT_THROW(MoveTo(runner, 1.0f, {1, 0, 0}, Easing::GetEasingFunction(static_cast<Easing::EaseEnum>(23))),
                 NullReferenceError);
    EXPECT_THROW(ScaleTo(runner, 1.0f, {1, 0, 0}, {}), NullReferenceError);
    // The easing is checked before anything is added to the chain, so a failed call leaves it as
    // it was.
    EXPECT_EQ(runner.LastTween().Count(), 0);  // nothing half-appended
    EXPECT_THROW(runner.AddInterpolation(1.0f, nullptr), NullReferenceError);

    // An empty callback is accepted here and fails later, when the chain reaches it. That happens
    // even in an advance of 0 s, since no step with a duration lies before it.
    runner.AddCallback({});
    EXPECT_THROW(Advance(runner, 0.0f), NullReferenceError);
}

}  // namespace
