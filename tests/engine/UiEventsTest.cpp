/*
 * Runs a test host with simulated mouse and finger input and checks which UI element receives it.
 * A test builds a canvas and button, steps a frame so that the setup takes effect, then feeds
 * input and steps again before it reads click counts or the pointer-over-UI state. The first test
 * ties screen pixels to canvas units for the three render modes; the later ones use an unscaled
 * overlay, where one unit is one pixel, and cover stacking, disabled parts, finger ids, toggles
 * and throwing listeners. The last test checks the same click path on a menu loaded from a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/MathTestSupport.h"
#include "engine/UiTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UIEvents.h"

using namespace Engine;
using namespace UiTest;
using MathTest::Near;

ENGINE_COMPONENT(UiTest::TestCamera, "TestCamera");

namespace {

Testing::HostOptions Screen(int width, int height) {
    Testing::HostOptions options = EngineTest::TestHostOptions();
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// Press and release get a frame of their own, so the UI sees the pointer down in one step and up
// in the next. Clicks can be checked as soon as this returns.
void Tap(Testing::Host& host, Vector2 at) {
    host.MouseDown(at);
    host.Step();
    host.MouseUp(at);
    host.Step();
}

TEST(UiEvents, ButtonCornersFollowTheAnchorsAndATapClicksOnceInEveryRenderMode) {
    struct Case {
        RenderMode mode;
        int width, height;
        float match;
        float scale;  // the scaler's factor these give against 1080 x 1920
    };
    // Match 0 scales by width and match 1 by height: a 1440 x 1080 screen gives 1440 / 1080 =
    // 1.333 for the first and 1080 / 1920 = 0.5625 for the second. At 1080 x 1920 both ratios are
    // 1, so the match value makes no difference.
    const Case cases[] = {
        {RenderMode::ScreenSpaceOverlay, 1080, 1920, 0.0f, 1.0f},
        {RenderMode::ScreenSpaceOverlay, 1440, 1080, 0.0f, 1440.0f / 1080.0f},
        {RenderMode::ScreenSpaceOverlay, 1440, 1080, 1.0f, 1080.0f / 1920.0f},
        {RenderMode::ScreenSpaceCamera, 1080, 1920, 1.0f, 1.0f},
        {RenderMode::ScreenSpaceCamera, 1440, 1080, 0.0f, 1440.0f / 1080.0f},
        {RenderMode::WorldSpace, 1080, 1920, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", " << c.width << "x" << c.height
                                        << ", match " << c.match);
        Testing::Host host(Screen(c.width, c.height));
        GameObject* cameraObject = GameObject::Create("Camera");
        // At z = -10 the camera has the world origin ten units ahead, the same distance as the
        // planeDistance set below.
        cameraObject->transform()->localPosition = {0, 0, -10};
        auto* camera = cameraObject->AddComponent<TestCamera>();

        Canvas* canvas = MakeCanvas("Canvas", c.mode);
        canvas->worldCamera = camera;
        canvas->planeDistance = 10;
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = c.match;
        if (c.mode == RenderMode::WorldSpace) {
            // Placed by hand: 1080 x 1920 canvas units filling the camera's view at 10 units.
            auto& root = canvas->gameObject()->rectTransform();
            root.sizeDelta = {1080, 1920};
            // The visible height at 10 units is 2 * 10 * tan(30 degrees) = 11.547, so one canvas
            // unit becomes about 0.00601 world units and 1920 of them fill the view from bottom to
            // top.
            const float s = 2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) / 1920.0f;
            root.localScale = {s, s, s};
        }
        int clicks = 0;
        Button* button = MakeButton("Play", canvas->gameObject(), &clicks);
        host.Step();

        // In pixels: the button is 400 x 200 canvas units, centred, 100 units above the bottom edge.
        const float s = c.scale;
        const float cx = c.width * 0.5f;
        // The order is bottom-left, top-left, top-right, bottom-right, matching GetWorldCorners.
        // For 1440 x 1080 at match 1, cx is 720 and s is 0.5625, so the first corner is (607.5,
        // 56.25).
        const Vector2 expected[4] = {{cx - 200 * s, 100 * s}, {cx - 200 * s, 300 * s}, {cx + 200 * s, 300 * s},
                                     {cx + 200 * s, 100 * s}};
        const auto corners = RectMath::GetWorldCorners(button->gameObject()->rectTransform());
        for (int i = 0; i < 4; ++i) {
            // Overlay corners are already in pixels; in the other two modes they are world points
            // and must go through the camera first.
            const Vector2 pixel = c.mode == RenderMode::ScreenSpaceOverlay ? Vector2{corners[i].x, corners[i].y}
                                                                           : camera->Project(corners[i]);
            EXPECT_NEAR(pixel.x, expected[i].x, 0.05f) << "corner " << i;
            EXPECT_NEAR(pixel.y, expected[i].y, 0.05f) << "corner " << i;
        }

        const Vector2 centre{cx, 200 * s};
        host.MouseMove(centre);
        host.Step();
        EXPECT_TRUE(UIEvents::IsPointerOverUI());
        Tap(host, centre);
        EXPECT_EQ(clicks, 1);
        // The button ends 200 * s to the right of the centre, so 300 * s at the same height is
        // beside it. The canvas itself must not count as UI under the pointer.
        host.MouseMove({cx + 300 * s, 200 * s});
        host.Step();
        EXPECT_FALSE(UIEvents::IsPointerOverUI());
    }
}

class UiEventsTest : public ::testing::Test {
protected:
    Testing::Host host{Screen(1080, 1920)};
    // The middle of the button: half of the 1080 width, and 100 units of bottom gap plus half of
    // its 200 height. It holds because these canvases have no scaler.
    const Vector2 centre{540, 200};
};

TEST_F(UiEventsTest, HigherSortingCanvasCoveringTheButtonTakesTheTap) {
    int below = 0, above = 0, sameOrderLater = 0;
    MakeButton("Below", MakeCanvas("Low", RenderMode::ScreenSpaceOverlay, 0)->gameObject(), &below);
    Canvas* high = MakeCanvas("High", RenderMode::ScreenSpaceOverlay, 5);
    MakeButton("Above", high->gameObject(), &above);
    host.Step();
    Tap(host, centre);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    // At equal sorting order the canvas later in the hierarchy is on top.
    MakeButton("Later", MakeCanvas("Later", RenderMode::ScreenSpaceOverlay, 5)->gameObject(), &sameOrderLater);
    host.Step();
    Tap(host, centre);
    // The counters run on through the test, so a count still at 1 shows that the second tap did
    // not reach this button.
    EXPECT_EQ(above, 1);
    EXPECT_EQ(sameOrderLater, 1);
}

TEST_F(UiEventsTest, NoClickWithoutAnEnabledRaycasterOrOnANonInteractableButton) {
    struct Case {
        const char* name;
        void (*spoil)(Canvas&, Button&);
        // Tells a button that ignores the press from one that is not hit: a non-interactable
        // button still counts as UI under the pointer, while the other three cases leave nothing
        // to hit.
        bool overUI;
    };
    const Case cases[] = {
        {"raycaster disabled", [](Canvas& c, Button&) { c.GetComponent<UIRaycaster>()->SetEnabled(false); }, false},
        {"button not interactable", [](Canvas&, Button& b) { b.interactable = false; }, true},
        {"button object inactive", [](Canvas&, Button& b) { b.gameObject()->SetActive(false); }, false},
        {"canvas disabled", [](Canvas& c, Button&) { c.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Canvas* canvas = MakeCanvas(c.name, RenderMode::ScreenSpaceOverlay);
        Button* button = MakeButton(c.name, canvas->gameObject(), &clicks);
        c.spoil(*canvas, *button);
        host.Step();
        host.MouseDown(centre);
        host.Step();
        // Read while the button is held down, between the press and the release, so it describes
        // the pressed pointer.
        EXPECT_EQ(UIEvents::IsPointerOverUI(), c.overUI);
        host.MouseUp(centre);
        host.Step();
        EXPECT_EQ(clicks, 0);
        // The canvas must be gone before the next case. A non-interactable button left behind
        // would still be hit and make the following case report the pointer over UI.
        Destroy(canvas->gameObject());
        host.Step();
    }
}

TEST_F(UiEventsTest, FingersAreTrackedByIdAndAReleaseElsewhereIsNoClick) {
    int clicks = 0;
    MakeButton("Play", MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay)->gameObject(), &clicks);
    host.Step();
    host.FingerDown(3, centre);
    host.Step();
    EXPECT_TRUE(UIEvents::IsPointerOverUI(3));
    EXPECT_FALSE(UIEvents::IsPointerOverUI(0));
    // The button covers x 340 to 740 and y 100 to 300, so this point is well outside it and the
    // release must not click, although the press began on the button.
    host.FingerMove(3, {900, 1500});
    host.Step();
    host.FingerUp(3, {900, 1500});
    host.Step();
    EXPECT_EQ(clicks, 0);

    // The same finger id is used again, which shows that the abandoned press left no state that
    // blocks a later tap.
    host.FingerDown(3, centre);
    host.Step();
    host.FingerUp(3, centre);
    host.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, ToggleFlipsOnEachTapAndReportsTheNewValue) {
    // host_ is the button component on the object, not the fixture's host, which still drives the
    // taps.
    Button* host_ = MakeButton("Switch", MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay)->gameObject(), nullptr);
    GameObject* object = host_->gameObject();
    DestroyNow(host_);  // the same object as a toggle instead of a button
    auto* toggle = object->AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    host.Step();
    Tap(host, centre);
    Tap(host, centre);
    toggle->interactable = false;
    Tap(host, centre);
    // Three taps give two changes: on, off, and then nothing, because the toggle is no longer
    // interactable. The value therefore stays off.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->isOn);
}

TEST_F(UiEventsTest, ClickListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
    Button* button = MakeButton("Play", MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay)->gameObject(), nullptr);
    button->onClick.Subscribe([] { throw std::runtime_error("listener failed"); });
    host.Step();
    Tap(host, centre);
    // The exception must be caught inside the frame and logged once; if it escaped, Step would
    // throw out of Tap. The count is read before the direct Click below, which runs the same
    // throwing listener again.
    EXPECT_EQ(host.LogLinesContaining("listener failed", LogType::Exception).size(), 1u);
    EXPECT_TRUE(button->Click());  // tests may click directly too
}

}  // namespace

namespace {

TEST(UiScene, ComponentsLoadByNameWithTheirFields) {
    Testing::Host host(Screen(1080, 1920));
    // A failed load has to end the test here, since the objects found below are dereferenced.
    ASSERT_TRUE(host.LoadScene("ui/Menu"));
    host.Step();
    auto* button = FindFirst<Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    EXPECT_FLOAT_EQ(FindFirst<Canvas>()->scaleFactor, 2.0f);
    EXPECT_EQ(FindFirst<Image>()->color, Color::green);
    EXPECT_FLOAT_EQ(FindFirst<VerticalLayoutGroup>()->spacing, 10.0f);
    EXPECT_EQ(FindFirst<BoxCollider>()->size, (Vector3{2, 2, 2}));
    EXPECT_EQ(FindFirst<Animator>()->LayerCount(), 1);
    Tap(host, {540, 200});  // 50..150 canvas units up, doubled
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(host.LogLinesContaining("", LogType::Error).empty());
}

}  // namespace
