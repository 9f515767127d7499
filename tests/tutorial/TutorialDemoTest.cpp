// The demo scene: it loads with its hand bound, and one tap, one upward swipe and one forced drag take it
// round its three steps.

#include <gtest/gtest.h>

#include <string>

#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "engine/ui/Text.h"
#include "input/FingerInput.h"
#include "tutorial/TutorialDemo.h"
#include "tutorial/TutorialHandComp.h"

namespace Tavro::Tutorial {
namespace {

using Step = TutorialDemo::Step;

// The steps have to run in this order, because each gesture is judged by the step that the
// previous one led to.
TEST(TutorialDemoScene, TapSwipeAndDragTakeItRoundItsSteps) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/assets";
    options.dpi = 200;
    options.touchSupported = true;
    Engine::Testing::Host host(options);
    host.Step();
    ASSERT_TRUE(host.LoadScene("TutorialDemo"));
    host.Step();
    // An empty search text matches every line, so whatever was logged as an error while loading
    // fails the test with its own text.
    for (const auto& line : host.LogLinesContaining("", Engine::LogType::Error)) ADD_FAILURE() << line;
    EXPECT_TRUE(host.LogLinesContaining("", Engine::LogType::Exception).empty());

    TutorialDemo* demo = Engine::FindFirst<TutorialDemo>();
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(demo->World(), nullptr);
    // The start value is off the screen. If no entity carries the hand, or the assertion inside
    // the lambda returns early, the position comparison below still fails.
    Engine::Vector3 handPos{-1, -1, -1};
    Ecs::FilterExtensions::Q(*demo->World()).Include<TutorialHandComp>().For([&](TutorialHandComp& hand) {
        ASSERT_TRUE(hand.rectTransform);
        handPos = hand.rectTransform->position();
    });
    const Engine::Vector2 rest = TutorialDemo::TargetRest();
    EXPECT_EQ(handPos, (Engine::Vector3{rest.x, rest.y, 0}));
    EXPECT_EQ(demo->CurrentStep(), Step::Tap);
    EXPECT_EQ(demo->label->text, "TAP");

    // The tap is 5 px off on both axes, which the step accepts without an exact hit.
    host.FingerDown(0, rest + Engine::Vector2{5, 5});
    host.Step();
    host.FingerUp(0, rest);
    host.Step(2);
    EXPECT_EQ(demo->CurrentStep(), Step::Swipe);
    EXPECT_EQ(demo->label->text, "SWIPE UP");

    host.FingerDown(0, rest);
    host.Step();
    // The swipe is 40 px straight up from the rest point, made in one frame.
    host.FingerMove(0, rest + Engine::Vector2{0, 40});
    host.Step();
    host.FingerUp(0, rest + Engine::Vector2{0, 40});
    host.Step(2);
    EXPECT_EQ(demo->CurrentStep(), Step::Drag);

    // The drag runs from the rest point to 0.8 of the screen's width; the target follows the scripted finger.
    const Engine::Vector2 end{0.8f * 1080, rest.y};
    host.FingerDown(0, rest);
    host.Step();
    // The finger advances 60 px a frame, 10 px above the line, and stops short of the end. The
    // last move then lands exactly on it, so the target can be compared for equality.
    for (float x = rest.x + 60; x < end.x; x += 60) {
        host.FingerMove(0, {x, rest.y + 10});
        host.Step();
    }
    host.FingerMove(0, end);
    host.Step();
    EXPECT_EQ(demo->target->position(), (Engine::Vector3{end.x, end.y, 0}));
    host.FingerUp(0, end);
    host.Step(2);
    // After the drag the demo wraps round to its first step.
    EXPECT_EQ(demo->CurrentStep(), Step::Tap);
}

}  // namespace
}  // namespace Tavro::Tutorial
