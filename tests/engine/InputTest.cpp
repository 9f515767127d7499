// Input as the scripted source delivers it: one sample per frame, a press and release in one frame report the release.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Input.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// What components see in each frame's Update.
class InputProbe : public SceneComponent {
public:
    struct Seen {
        bool down, held, up;
        int touches;
        TouchPhase phase;
        Vector2 delta;
    };
    std::vector<Seen> frames;
    void Update() override {
        // Canceled and a zero delta only fill the fields of a frame without touches, so `phase`
        // means something only when `touches` is above 0.
        Seen seen{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                  Input::TouchCount(), TouchPhase::Canceled, {}};
        if (seen.touches > 0) {
            seen.phase = Input::GetTouch(0).phase;
            seen.delta = Input::GetTouch(0).deltaPosition;
        }
        frames.push_back(seen);
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = GameObject::Create("probe")->AddComponent<InputProbe>();
        host.Step();  // the probe starts
        // Drops the sample of the starting frame, so that index 0 is the first frame a test
        // scripts.
        probe->frames.clear();
    }
    Testing::Host host{TestHostOptions()};
    InputProbe* probe = nullptr;
};

TEST_F(InputTest, MouseButtonStatesPerFrame) {
    host.MouseDown({10, 10});
    host.Step();
    host.Step();
    host.MouseUp({10, 10});
    host.Step();
    host.MouseDown({5, 5});
    host.MouseUp({6, 6});  // within one frame: only the release is seen
    host.Step();
    ASSERT_EQ(probe->frames.size(), 4u);
    // Gives down, held and up in that order. The frame of a press is both down and held; the frame
    // of a release is up but no longer held.
    auto row = [&](std::size_t i) {
        const auto& f = probe->frames[i];
        return std::vector<bool>{f.down, f.held, f.up};
    };
    EXPECT_EQ(row(0), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(row(1), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(row(2), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(row(3), (std::vector<bool>{false, false, true}));
    // The position follows the latest event of the frame, the release at (6, 6), not the press at
    // (5, 5).
    EXPECT_EQ(Input::MousePosition(), (Vector2{6, 6}));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    // The six steps give Began, Stationary, Moved, Ended, no touch, and Ended again for the second
    // finger, whose press and release share one frame.
    host.FingerDown(3, {100, 100});
    host.Step();
    host.Step();
    host.FingerMove(3, {110, 90});
    host.Step();
    host.FingerUp(3, {110, 90});
    host.Step();
    host.Step();
    host.FingerDown(4, {1, 1});
    host.FingerUp(4, {2, 2});
    host.Step();
    ASSERT_EQ(probe->frames.size(), 6u);
    std::vector<TouchPhase> phases;
    // Index 4 is left out because that frame had no touch and holds only the filler phase.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u}) phases.push_back(probe->frames[i].phase);
    EXPECT_THAT(phases, ::testing::ElementsAre(TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                               TouchPhase::Ended, TouchPhase::Ended));
    // From (100, 100) to (110, 90) is +10 across and -10 in y, measured since the previous sample.
    EXPECT_EQ(probe->frames[2].delta, (Vector2{10, -10}));
    EXPECT_EQ(probe->frames[4].touches, 0) << "an ended touch is gone in the next sample";
    // The argument is a position in the current list of touches, not a finger id: finger 4 is at
    // index 0, and with one touch index 1 is out of range.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_THROW((void)Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, KeysLikeButtons) {
    host.Script().KeyDown(KeyCode::Escape);
    host.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    host.Script().KeyUp(KeyCode::Escape);
    host.Step();
    // As with mouse buttons, the frame of the release already reports the key as not held, while
    // GetKeyUp is true.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

}  // namespace
