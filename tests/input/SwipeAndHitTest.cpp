// Screen density, swipe detection and the screen-to-plane hit.

#include <gtest/gtest.h>

#include <vector>

#include "base/Errors.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/testing/Host.h"
#include "input/Finger.h"
#include "input/SwipeDetector.h"

namespace Tavro::Input {
namespace {

// Editor mode and screen density are process-wide settings. The destructor puts both back so that
// later tests do not inherit them.
class ScreenDensity : public ::testing::Test {
protected:
    ~ScreenDensity() override {
        Engine::Application::ResetForTests();
        Engine::Screen::ResetForTests();
    }
};

// The editor setting wins even when the screen reports a density: editor with 300 gives 500.
// Outside the editor a density of 0 means unknown and falls back to 128, while 300 is used as it
// is.
TEST_F(ScreenDensity, EditorReadsFiveHundredAndAnUnknownScreenOneTwentyEight) {
    struct Case {
        bool editor;
        float screenDpi;
        float expected;
    };
    for (const Case c : {Case{true, 0, 500}, Case{true, 300, 500}, Case{false, 0, 128}, Case{false, 300, 300}}) {
        Engine::Application::SetEditor(c.editor);
        Engine::Screen::SetDpi(c.screenDpi);
        EXPECT_EQ(Finger::DPI(), c.expected) << "editor " << c.editor << ", dpi " << c.screenDpi;
    }
}

// Builds a held finger whose last sample moved by `delta` from (500, 500). The onUI argument sets
// both the current and the started-over-UI flag, so a test that needs them to differ changes one
// afterwards.
Finger Moving(Engine::Vector2 delta, bool downThisFrame = false, bool onUI = false) {
    Finger f;
    f.down = true;
    f.downThisFrame = downThisFrame;
    f.onUI = f.inputStartedOnUI = onUI;
    f.oldPos = {500, 500};
    f.pos = f.oldPos + delta;
    return f;
}

class Swipe : public ScreenDensity {
protected:
    // At 200 dots per inch, the detectors' threshold of 0.1 becomes 0.1 * 200 = 20 pixels, the
    // limit behind the moves in these tests.
    Swipe() { Engine::Screen::SetDpi(200); }
};

// The threshold is strict and applies to each axis, not to the length of the move: (20, 0) gives
// nothing, (0, 21) gives Up, and (15, 15) gives nothing although it is about 21.2 long. The tie
// (25, -25) passes on both axes and goes to the vertical one, Down.
TEST_F(Swipe, OneSampleMovePastTheThresholdPicksTheLargerAxisAndATieGoesVertical) {
    struct Case {
        Engine::Vector2 move;
        SwipeDirection expected;
    };
    const Case cases[] = {
        {{25, -25}, SwipeDirection::Down}, {{25, 5}, SwipeDirection::Right}, {{15, 15}, SwipeDirection::None},
        {{-25, 3}, SwipeDirection::Left},  {{0, 21}, SwipeDirection::Up},    {{20, 0}, SwipeDirection::None},
    };
    for (const Case& c : cases) {
        // A detector in once mode stays done after a swipe, so each case starts with its own.
        SwipeDetector detector = SwipeDetector::New(true, 0.1f);
        EXPECT_EQ(detector.DetectSwipe(Moving(c.move)).swipeDirection, c.expected)
            << "move (" << c.move.x << ", " << c.move.y << ")";
    }
}

// In repeat mode the last reported side is the only thing that holds a swipe back. Right is
// reported once, stays silent while it repeats, and is reported again only after Up has come
// between.
TEST_F(Swipe, RepeatModeReportsOnlyAChangeOfSideEvenAcrossTouches) {
    SwipeDetector detector = SwipeDetector::New(false, 0.1f);
    const std::vector<std::pair<Finger, SwipeDirection>> script = {
        {Moving({30, 0}), SwipeDirection::Right},
        {Moving({30, 0}), SwipeDirection::None},
        {Moving({30, 0}, true), SwipeDirection::None},  // a new touch does not forget the last side
        {Moving({0, 30}), SwipeDirection::Up},
        {Moving({30, 0}), SwipeDirection::Right},
    };
    for (std::size_t i = 0; i < script.size(); ++i)
        EXPECT_EQ(detector.DetectSwipe(script[i].first).swipeDirection, script[i].second) << "sample " << i;
}

// Once mode is re-armed by a touch-down away from UI. The same sample can then already report a
// swipe, as the Up after the re-arming does.
TEST_F(Swipe, OnceModeReportsOneSwipePerTouchAndNeverOneBegunOverUI) {
    SwipeDetector detector = SwipeDetector::New(true, 0.1f);
    EXPECT_EQ(detector.DetectSwipe(Moving({30, 0})).swipeDirection, SwipeDirection::Right);
    EXPECT_EQ(detector.DetectSwipe(Moving({0, 30})).swipeDirection, SwipeDirection::None);
    // A touch-down over UI neither re-arms nor swipes.
    EXPECT_EQ(detector.DetectSwipe(Moving({0, 30}, true, true)).swipeDirection, SwipeDirection::None);
    // The touch-down over UI left the flag set from the first swipe, so that touch cannot swipe
    // later either.
    EXPECT_TRUE(detector.done);
    EXPECT_EQ(detector.DetectSwipe(Moving({0, 30}, true)).swipeDirection, SwipeDirection::Up);

    SwipeDetector fresh = SwipeDetector::New(true, 0.1f);
    Finger overUi = Moving({30, 0}, false, true);
    // The finger has left the UI, but the touch began there. Where it began decides, so even an
    // unused detector stays silent.
    overUi.onUI = false;
    EXPECT_EQ(fresh.DetectSwipe(overUi).swipeDirection, SwipeDirection::None);
}

class HitPlaneTest : public ::testing::Test {
protected:
    Engine::Camera& MakeCamera(Engine::Vector3 position, Engine::Quaternion rotation) {
        Engine::GameObject* object = Engine::GameObject::Create("camera");
        object->transform()->SetPositionAndRotation(position, rotation);
        return *object->AddComponent<Engine::Camera>();
    }
    Engine::Testing::Host host;
};

// The identity rotation looks along +z, so the plane z = 3 lies 13 units in front of the camera at
// z = -10. Projecting the hit back to the screen checks x and y without repeating the ray
// arithmetic.
TEST_F(HitPlaneTest, CameraAlongTheNormalHitsThePointUnderTheFinger) {
    Engine::Camera& camera = MakeCamera({1, 2, -10}, Engine::Quaternion::identity);
    for (const Engine::Vector2 screen : {Engine::Vector2{540, 960}, Engine::Vector2{100, 1500}}) {
        const Engine::Vector3 hit = Finger::HitZ(screen, 3.0f, &camera);
        EXPECT_NEAR(hit.z, 3.0f, 1e-4f);
        const Engine::Vector3 back = camera.WorldToScreen(hit);
        // The tolerance is in pixels here, unlike the world-unit tolerance used for the depth.
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
    }
    Finger finger;
    finger.pos = {540, 960};
    // This overload uses the finger's own position. (540, 960) is the middle of the screen, so the
    // ray runs along the camera's axis and keeps its x = 1 and y = 2.
    const Engine::Vector3 centre = finger.HitZ(0.0f, &camera);
    EXPECT_NEAR(centre.x, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
}

// A parallel ray has no intersection, and the result is then the ray's origin, neither an error
// nor a marked miss. Callers cannot tell it from a real hit by the value alone.
TEST_F(HitPlaneTest, RayParallelToThePlaneGivesItsOriginAndNoCameraFails) {
    Engine::Camera& camera = MakeCamera({0, 0, 5}, Engine::Quaternion::identity);
    const Engine::Vector2 centre{540, 960};
    const Engine::Ray ray = camera.ScreenRay({centre.x, centre.y, 0});
    // Precondition of the case: with any vertical part in the direction, the ray would not be
    // parallel to the floor and the check below would test something else.
    ASSERT_EQ(ray.direction.y, 0.0f);
    const Engine::Plane floor = Engine::Plane::FromNormalAndPoint({0, 1, 0}, {0, -1, 0});
    const Engine::Vector3 hit = Finger::HitPlane(centre, floor, &camera);
    EXPECT_NEAR(hit.x, ray.origin.x, 1e-5f);
    EXPECT_NEAR(hit.y, ray.origin.y, 1e-5f);
    EXPECT_NEAR(hit.z, ray.origin.z, 1e-5f);

    EXPECT_THROW((void)Finger::HitZ(centre, 0.0f), NullReferenceError);  // untagged camera: no main camera
}

}  // namespace
}  // namespace Tavro::Input
