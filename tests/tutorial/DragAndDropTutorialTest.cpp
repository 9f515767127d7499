// The drag step: the forced drag (start, forward-only following, release at the end), the resting-touch filter,
// and the hand's speed, return glide and paused frames.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "GestureTestSupport.h"
#include "engine/Time.h"
#include "input/FingerInput.h"
#include "tutorial/DragAndDropTutorial.h"
#include "tutorial/HandStepTime.h"

namespace Tavro::Tutorial {
namespace {

using GestureTest::Cm;
using GestureTest::kPxPerCm;
using Input::Finger;
using Input::FingerInput;
using State = DragAndDropTutorial::State;

// The path is level and 400 px long, about 5.1 cm at 78.74 px per cm. That is beyond the 4 cm
// range, so the hand moves at its top speed.
constexpr Engine::Vector2 kStart{200, 400};
constexpr Engine::Vector2 kEnd{600, 400};

class DragAndDropTutorialTest : public GestureTest::GestureFixture {
protected:
    /// Along kStart-kEnd, radii 0.5 cm, hand 1 to 3 cm/s over 4 cm, returning twice as fast.
    DragAndDropTutorial Make(bool forceInput, bool forceOnlyDragObject) {
        // The higher speed comes first in the argument list: 3, then 1. The two radii of 0.5 cm
        // are about 39 px each.
        return DragAndDropTutorial(*world, {kStart, kEnd}, forceInput, forceOnlyDragObject, 3, 1, 4, 2, 0.5f, 0.5f);
    }
};

TEST_F(DragAndDropTutorialTest, ForcedPressOneCentimetreFromTheStartIsSwallowed) {
    DragAndDropTutorial drag = Make(true, false);
    // One centimetre is 78.74 px, twice the start radius.
    Down(kStart + Engine::Vector2{0, kPxPerCm});
    Frame(drag);
    // The step goes on waiting for a valid press, and the touch is hidden from whatever reads the
    // finger after it.
    EXPECT_EQ(drag.forceInputState, State::Down);
    const Finger f = FingerInput::Default();
    EXPECT_FALSE(f.down);
    EXPECT_FALSE(f.downThisFrame);
}

TEST_F(DragAndDropTutorialTest, ForcedDragFollowsForwardOnlyAndReleasesExactlyAtTheEnd) {
    DragAndDropTutorial drag = Make(true, false);
    // What finger 0 reads after the step ran, frame by frame.
    const auto expectScripted = [](Engine::Vector2 pos, bool down, const char* when) {
        const Finger f = FingerInput::Default();
        EXPECT_EQ(f.id, 0) << when;
        EXPECT_EQ(f.pos, pos) << when;
        // The scripted finger reports the path's start as its press point, although the real press
        // was at (210, 410).
        EXPECT_EQ(f.startPos, kStart) << when;
        EXPECT_EQ(f.down, down) << when;
    };

    // About 14 px from the start, inside the 39 px radius, so the press is accepted and snapped
    // onto the start.
    Down({210, 410});
    Frame(drag);
    EXPECT_EQ(drag.forceInputState, State::Drag);
    EXPECT_TRUE(FingerInput::Default().downThisFrame);
    expectScripted(kStart, true, "pressed within the radius");

    // The touch is projected onto the path: 20 px off it, yet the finger reads (400, 400).
    Move({400, 420});
    Frame(drag);
    EXPECT_FALSE(FingerInput::Default().downThisFrame);
    expectScripted({400, 400}, true, "moved forward");
    // The hint hand's walk now begins at the point reached, so it shows only what is left of the
    // path.
    EXPECT_EQ(drag.handStartPosPathWalker.currentPosition, (Engine::Vector2{400, 400}));

    Move({300, 405});
    Frame(drag);
    expectScripted({400, 400}, true, "moved backward");
    // Farther along, but 80 px away is too far to follow, so the finger stays at the last point
    // accepted.
    Move({500, 480});
    Frame(drag);
    expectScripted({400, 400}, true, "forward but 80 px off the path");

    // The real finger is up, but the script does not pass the release on, since a drop here would
    // end the drag too early.
    Up({500, 480});
    Frame(drag);
    expectScripted({400, 400}, true, "lifted short of the end: still held");
    Down({450, 410});
    Frame(drag);
    expectScripted({450, 400}, true, "pressed again near the path: continues");

    // Within 39 px of the end, but the drag ends only when the finger lifts there. The release is
    // then reported at the end point, not at (590, 400).
    Move({590, 400});
    Frame(drag);
    Up({590, 400});
    Frame(drag);
    expectScripted(kEnd, false, "lifted within the end radius");
    EXPECT_TRUE(FingerInput::Default().upThisFrame);
    EXPECT_EQ(drag.forceInputState, State::Done);
    // The step reports itself finished one frame after the release, so the frame that carries the
    // release still belongs to it.
    EXPECT_FALSE(drag.done);

    Frame(drag);
    EXPECT_TRUE(drag.done);
}

TEST_F(DragAndDropTutorialTest, ForcedDragWithTheRestingTouchFilterKeepsTheScriptedFingerOnSlowMoves) {
    DragAndDropTutorial drag = Make(true, true);
    Down(kStart);
    Frame(drag);
    // 10 px a frame is 0.05 inch: a resting touch to the filter, yet the scripted finger must survive it.
    for (float x = kStart.x + 10; x <= kStart.x + 80; x += 10) {
        Move({x, kStart.y});
        Frame(drag);
        const Finger f = FingerInput::Default();
        EXPECT_TRUE(f.down) << "x " << x;
        EXPECT_EQ(f.pos, (Engine::Vector2{x, kStart.y})) << "x " << x;
    }
    // The last move ends at x = 280, well short of the end, so the drag must still be running.
    EXPECT_EQ(drag.forceInputState, State::Drag);
}

TEST_F(DragAndDropTutorialTest, RestingTouchFilterSwallowsStillTouchesAwayFromTheStart) {
    // Without a move the case is judged on the press frame alone, otherwise on the frame of the
    // move.
    struct Case {
        const char* name;
        Engine::Vector2 press;
        std::optional<Engine::Vector2> move;
        bool kept;
    };
    // Radius 0.5 cm is about 39 px; 0.1 inch is 20 px.
    const Case cases[] = {
        {"press near the start", {220, 400}, std::nullopt, true},
        {"press away from the start", {400, 400}, std::nullopt, false},
        {"fast move away from the start", {200, 400}, Engine::Vector2{260, 400}, true},
        {"slow move away from the start", {230, 400}, Engine::Vector2{245, 400}, false},
    };
    // The fast move covers 60 px in one frame, above 20, and is kept although it ends 60 px from
    // the start. The slow one covers 15 px and ends 45 px away, outside the radius, so it is
    // swallowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragAndDropTutorial drag = Make(false, true);
        Down(c.press);
        Frame(drag);
        if (c.move) {
            Move(*c.move);
            Frame(drag);
        }
        EXPECT_EQ(FingerInput::Default().down, c.kept);
        EXPECT_FALSE(drag.done);
        Up(c.move.value_or(c.press));
        // Lets the release pass through the finger input, so that the next case begins with a new
        // press.
        host.Step(2);
    }
}

TEST_F(DragAndDropTutorialTest, HandSpeedGrowsWithThePathLengthUpToTheRange) {
    struct Case {
        float pathCm;
        float speedCm;
    };
    // Speed rises in a line from 1 to 3 cm/s over 4 cm: 1 cm gives 1 + 2 * 1/4 = 1.5, and 6 cm is
    // held at 3.
    for (const Case c : {Case{1, 1.5f}, Case{2, 2}, Case{4, 3}, Case{6, 3}}) {
        const Engine::Vector2 start{100, 100};
        DragAndDropTutorial drag(*world, {start, start + Engine::Vector2{c.pathCm * kPxPerCm, 0}}, false, false, 3, 1,
                                 4, 2, 0.5f, 0.5f);
        Frame(drag);
        EXPECT_TRUE(HandPressed());
        // Measured on the first frame, when even the fastest hand has gone only 0.375 cm and
        // cannot have been stopped by the end of a path.
        EXPECT_NEAR((HandPos().x - start.x) / GestureTest::kDt / kPxPerCm, c.speedCm, 1e-3f) << c.pathCm << " cm";
    }
}

TEST_F(DragAndDropTutorialTest, HandGlidesBackHoveringAtTheReturnSpeedThenWalksAgain) {
    // 100 px/s whatever the length: 12.5 px a frame out, 25 px a frame back.
    const Engine::Vector2 start{100, 100};
    // Equal upper and lower speeds take the path length out of the calculation.
    DragAndDropTutorial drag(*world, {start, {130, 100}}, false, false, Cm(100), Cm(100), 4, 2, 0.5f, 0.5f);
    std::vector<float> xs;
    std::vector<bool> pressed;
    for (int frame = 0; frame < 6; ++frame) {
        Frame(drag);
        xs.push_back(HandPos().x);
        pressed.push_back(HandPressed());
    }
    // Steps are cut at the ends and the surplus is dropped: 137.5 becomes 130, then 130 - 25 =
    // 105, and 80 becomes 100. The next walk starts from exactly 100.
    const std::vector<float> expected{112.5f, 125, 130, 105, 100, 112.5f};
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3f) << "frame " << i;
    EXPECT_EQ(pressed, (std::vector<bool>{true, true, true, false, false, true}));
}

TEST(HandStepTime, FrameTimesAtOrBelowZeroBecomeTheSmallestPositiveFloat) {
    const float smallest = std::numeric_limits<float>::denorm_min();
    // A positive frame time passes through unchanged.
    EXPECT_EQ(HandStepTime(0.125f), 0.125f);
    EXPECT_EQ(HandStepTime(0.0f), smallest);
    EXPECT_EQ(HandStepTime(-0.5f), smallest);
}

TEST_F(DragAndDropTutorialTest, PausedFramesKeepTheHandPressedAtTheStart) {
    DragAndDropTutorial drag = Make(false, false);
    // At scale zero the frame time is zero, which becomes the tiny positive step. Added to 200 it
    // is lost in rounding, so the exact position comparison below holds.
    Engine::Time::SetScale(0);
    for (int frame = 0; frame < 3; ++frame) Frame(drag);
    EXPECT_TRUE(HandPressed());
    EXPECT_EQ(HandPos(), (Engine::Vector3{kStart.x, kStart.y, 0}));
    EXPECT_FALSE(drag.handInReturnState);
    // The scale is static state, so it is put back for whatever runs next.
    Engine::Time::SetScale(1);
}

}  // namespace
}  // namespace Tavro::Tutorial
