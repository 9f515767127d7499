// The tap step: the hand's hover and press cycle, counted and stray presses, and the condition.

#include <gtest/gtest.h>

#include <vector>

#include "GestureTestSupport.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "input/FingerInput.h"
#include "tutorial/TapTutorial.h"

namespace kq_tutorial_test {
namespace {

using GestureTest::Cm;
using Tavro::Input::Finger;
using Tavro::Input::FingerInput;

// The tests below place their presses as offsets from this point, in screen pixels.
constexpr Engine::Vector2 kTarget{300, 800};

class TapTutorialTest : public GestureTest::GestureFixture {
protected:
    // The world stays with the fixture and the tap keeps working on it, so a tap made here must
    // not outlive the test body. The unscaled flag is left at its default; the pause test calls
    // the constructor itself to set it.
    TapTutorial Make(bool forceInput, TapTutorial::TapTutorialCondition condition = {}) {
        return TapTutorial(*world, kTarget, forceInput, Cm(20), 0.5f, 0.5f, std::move(condition));
    }
};

TEST_F(TapTutorialTest, HandHoversForUpDurationThenPressesForHoverDurationOverTheTarget) {
    TapTutorial tap = Make(false);
    std::vector<bool> pressed;
    for (int frame = 0; frame < 8; ++frame) {
        Frame(tap);
        pressed.push_back(HandPressed());
        EXPECT_EQ(HandPos(), (Engine::Vector3{kTarget.x, kTarget.y, 0}));
    }
    // The fourth frame already shows the press, so the first hover is seen for three frames while
    // the press is seen for four before the cycle starts again.
    EXPECT_EQ(pressed, (std::vector<bool>{false, false, false, true, true, true, true, false}));
    EXPECT_FALSE(tap.done);
}

TEST_F(TapTutorialTest, WhilePausedOnlyTheUnscaledClockMovesTheCycle) {
    Engine::Time::SetScale(0);
    for (const bool unscaled : {false, true}) {
        TapTutorial tap(*world, kTarget, false, Cm(20), 0.5f, 0.5f, {}, unscaled);
        // Four frames are what the hand needs to reach its first press in the test above. With the
        // scale at 0 the scaled hand is therefore still hovering, and the unscaled one is pressed.
        for (int frame = 0; frame < 4; ++frame) Frame(tap);
        EXPECT_EQ(HandPressed(), unscaled) << (unscaled ? "unscaled" : "scaled");
    }
}

TEST_F(TapTutorialTest, PressWithinTheRadiusCountsAndLaterReadersSeeItOnTheTarget) {
    TapTutorial tap = Make(true);
    // The radius was converted at construction: a density change afterwards (20 px would become 5) is ignored.
    Engine::Screen::SetDpi(50);
    // The press lies 10 px from the target: inside the 20 px radius fixed at construction, but
    // outside the 5 px that a conversion at the new density would give.
    const Engine::Vector2 press = kTarget + Engine::Vector2{10, 0};
    Down(press);
    Frame(tap);

    EXPECT_TRUE(tap.done);
    const Finger f = FingerInput::Default();
    EXPECT_EQ(f.id, 0);
    // An accepted press is moved onto the target for whoever reads the finger later in the frame,
    // while the start position keeps the real touch point.
    EXPECT_EQ(f.pos, kTarget);
    EXPECT_EQ(f.startPos, press);
    EXPECT_TRUE(f.downThisFrame);
    EXPECT_TRUE(f.down);
}

TEST_F(TapTutorialTest, PressAwayFromTheTargetPassesUnlessForced) {
    for (const bool forceInput : {false, true}) {
        SCOPED_TRACE(forceInput ? "forced" : "not forced");
        TapTutorial tap = Make(forceInput);
        // At 30 px the press is outside the 20 px radius. Without forced input later readers get
        // it unchanged; with it they see a finger that is not down, at the default position.
        const Engine::Vector2 press = kTarget + Engine::Vector2{0, 30};
        Down(press);
        Frame(tap);
        const Finger f = FingerInput::Default();
        EXPECT_FALSE(tap.done);
        EXPECT_EQ(f.downThisFrame, !forceInput);
        EXPECT_EQ(f.pos, forceInput ? Engine::Vector2{} : press);
        // The release and the extra frames clear the finger, so the second pass begins with a new
        // press.
        Up(press);
        host.Step(2);
    }
}

TEST_F(TapTutorialTest, ConditionReplacesTheDistanceTest) {
    struct Case {
        const char* name;
        bool conditionResult;
        Engine::Vector2 press;
    };
    for (const Case c : {Case{"accepts a press far away", true, {900, 100}},
                         Case{"refuses a press on the target", false, kTarget}}) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        TapTutorial tap = Make(true, [&] {
            ++asked;
            return c.conditionResult;
        });
        Frame(tap);  // no press: the condition is not asked
        Down(c.press);
        Frame(tap);
        // The count is exactly one: the idle frame added nothing and the frame of the press asked
        // once.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(tap.done, c.conditionResult);
        EXPECT_EQ(FingerInput::Default().pos, c.conditionResult ? kTarget : Engine::Vector2{});
        Up(c.press);
        host.Step(2);
    }
}

}  // namespace
}  // namespace kq_tutorial_test
