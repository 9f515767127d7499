// The swipe step: the swipe that counts, the movement it erases, the direction words and the hand's walk.

#include <gtest/gtest.h>

#include <vector>

#include "GestureTestSupport.h"
#include "input/FingerInput.h"
#include "tutorial/SwipeTutorial.h"

namespace kq_tutorial_test {
namespace {

using GestureTest::Cm;
using Tavro::Input::Finger;
using Tavro::Input::FingerInput;

// Makes steps whose target direction is up whatever path is given, so the path affects only the
// hand.
class SwipeTutorialTest : public GestureTest::GestureFixture {
protected:
    SwipeTutorial Make(std::vector<Engine::Vector2> path = {{500, 500}, {500, 700}}, float speedPx = 100) {
        // The step takes its speed in centimetres per second, so the pixel speed is converted.
        return SwipeTutorial(*world, Engine::Vector2Int{0, 1}, std::move(path), Cm(speedPx));
    }
};

TEST_F(SwipeTutorialTest, OnlyASwipeTowardTheTargetCountsAndAnyOtherMoveIsErased) {
    struct Case {
        const char* name;
        Engine::Vector2 move;
        bool done;
    };
    // 0.1 inch at 200 dpi is 20 px in one frame.
    for (const Case c : {Case{"up 25 px", {0, 25}, true}, Case{"left 25 px", {-25, 0}, false},
                         Case{"up 15 px, no swipe", {0, 15}, false}}) {
        SCOPED_TRACE(c.name);
        SwipeTutorial swipe = Make();
        const Engine::Vector2 start{400, 400};
        Down(start);
        // The press needs a frame of its own, so that the move in the next frame has an earlier
        // position to be measured from.
        Frame(swipe);
        Move(start + c.move);
        Frame(swipe);

        EXPECT_EQ(swipe.done, c.done);
        const Finger f = FingerInput::Default();
        EXPECT_EQ(f.pos, start + c.move);
        // Erasing a move sets the old position to the current one: readers see a finger that is
        // down and in the right place but has not moved. An accepted swipe keeps its real start.
        EXPECT_EQ(f.oldPos, c.done ? start : f.pos);
        EXPECT_TRUE(f.down);
        Up(start + c.move);
        host.Step(2);
    }
}

// Only the four unit steps along an axis have a word. The length counts too, so (0, 2) is not read
// as up.
TEST(SwipeTutorialText, WordOfTheDirection) {
    struct Case {
        Engine::Vector2Int dir;
        const char* text;
    };
    for (const Case c : {Case{{0, 1}, "UP"}, Case{{0, -1}, "DOWN"}, Case{{-1, 0}, "LEFT"}, Case{{1, 0}, "RIGHT"},
                         Case{{1, 1}, ""}, Case{{0, 0}, ""}, Case{{0, 2}, ""}}) {
        EXPECT_EQ(SwipeTutorial::GetTextFromDir(c.dir), c.text) << c.dir.x << ", " << c.dir.y;
    }
}

TEST_F(SwipeTutorialTest, HandWalksPressedToTheEndWaitsThereHalfASecondAndAFrameThenRestarts) {
    // 100 px/s at 0.125 s frames: 12.5 px a frame; a 30 px path is passed in the third frame.
    SwipeTutorial swipe = Make({{500, 500}, {500, 530}}, 100);
    EXPECT_EQ(swipe.text, "UP");
    std::vector<float> ys;
    for (int frame = 0; frame < 10; ++frame) {
        Frame(swipe);
        EXPECT_TRUE(HandPressed()) << "frame " << frame;
        ys.push_back(HandPos().y);
    }
    // The third step would reach 537.5 and is cut to 530. Four frames make the half second and one
    // more follows, so 530 appears six times before the walk restarts at 512.5.
    const std::vector<float> expected{512.5f, 525, 530, 530, 530, 530, 530, 530, 512.5f, 525};
    ASSERT_EQ(ys.size(), expected.size());
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-3f) << "frame " << i;
}

}  // namespace
}  // namespace kq_tutorial_test
