// The UI kit's demo scenes from the real assets, rendered offscreen and checked by pixel colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ColorNear.h"
#include "engine/Lifetime.h"
#include "engine/UiScreenshotSupport.h"
#include "engine/testing/Host.h"
#include "engine/ui/Text.h"
#include "ui/InfiniteScrollViewMono.h"
#include "ui/PagedScrollViewMono.h"
#include "ui/PopupComponents.h"

namespace {

using Engine::Color;
using UiTest::CapturedFrame;

// A quarter of the 1080 x 1920 reference resolution: one canvas unit is a quarter pixel.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

const Color kBackground{0.08f, 0.09f, 0.14f, 1.0f};
const Color kRed{0.85f, 0.2f, 0.2f, 1.0f};
const Color kGreen{0.2f, 0.75f, 0.3f, 1.0f};
const Color kBlue{0.2f, 0.4f, 0.9f, 1.0f};
const Color kTrack{0.3f, 0.3f, 0.35f, 1.0f};
const Color kLit{1.0f, 0.85f, 0.1f, 1.0f};
const Color kDim{0.12f, 0.12f, 0.12f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.15f, 1.0f};
const Color kTeal{0.1f, 0.65f, 0.65f, 1.0f};
const Color kPurple{0.55f, 0.3f, 0.8f, 1.0f};
const Color kListBackground{0.15f, 0.16f, 0.22f, 1.0f};

::testing::AssertionResult Near(Color actual, Color expected) {
    return TestCommon::ColorNear(actual, expected, 0.05f);
}

class DemoSceneTest : public ::testing::Test {
protected:
    Engine::Testing::Host host{[] {
        Engine::Testing::HostOptions options;
        options.assetsRoot = CUBEHOOK_ASSETS_DIR;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        return options;
    }()};

    void Open(const char* scene) {
        ASSERT_TRUE(host.LoadScene(scene));
        host.Step(2);  // the controller sets up in Start; the UI root runs in the frame after
    }
    CapturedFrame Render() { return UiTest::RenderUiOffscreen(host, kBackground); }

    // The pixel of a canvas point given from the screen's centre in reference units.
    static int Px(float x) { return static_cast<int>(kWidth / 2 + x / 4.0f); }
    static int Py(float y) { return static_cast<int>(kHeight / 2 + y / 4.0f); }
    static Color At(const CapturedFrame& frame, float x, float y) { return frame.At(Px(x), Py(y)); }

    void Tap(float x, float y) {
        const Engine::Vector2 at{static_cast<float>(Px(x)), static_cast<float>(Py(y))};
        host.MouseDown(at);
        host.Step();
        host.MouseUp(at);
        host.Step();
    }
};

TEST_F(DemoSceneTest, PopupStackShowsTheLastOpenedOnTopAndClosingItUncoversTheOneBelow) {
    Open("Scenes/PopupDemo");
    EXPECT_EQ(Tavro::UI::PopupComp::popupCounter, 3);
    CapturedFrame frame = Render();
    ASSERT_EQ(frame.width, kWidth);
    // The panels overlap diagonally; the authored sorting orders would put popup 1 on top.
    EXPECT_TRUE(Near(At(frame, -420, 600), kRed));
    EXPECT_TRUE(Near(At(frame, -300, 400), kGreen));
    EXPECT_TRUE(Near(At(frame, 0, 0), kBlue));
    EXPECT_TRUE(Near(At(frame, 420, -600), kBlue));

    Tap(400, 200);  // the top popup's close button
    EXPECT_EQ(Tavro::UI::PopupComp::popupCounter, 2);
    frame = Render();
    EXPECT_TRUE(Near(At(frame, 0, 0), kGreen));
    EXPECT_TRUE(Near(At(frame, 420, -600), kBackground));
    EXPECT_TRUE(Near(At(frame, -420, 600), kRed));

    Tap(400, 200);  // where the closed button was: nothing there any more
    EXPECT_EQ(Tavro::UI::PopupComp::popupCounter, 2);
    Tap(240, 400);  // popup 2's close button, now on top
    EXPECT_EQ(Tavro::UI::PopupComp::popupCounter, 1);
    EXPECT_TRUE(Near(At(Render(), 0, 0), kRed));
}

TEST_F(DemoSceneTest, ProgressBarFillsToItsValueAndLightsTheMilestonesItPassed) {
    Open("Scenes/BarDemo");
    host.Step(60);  // 0.6 at one unit per second
    const CapturedFrame frame = Render();
    // The track runs from -400 to 400; the bar stands at 0.6, the points at 0.25, 0.5 and 1.0.
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 0.1f, 0), kGreen));
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 0.56f, 0), kGreen));
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 0.64f, 0), kTrack));
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 0.8f, 0), kTrack));
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 0.25f, 0), kLit));
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 0.5f, 0), kLit));
    EXPECT_TRUE(Near(At(frame, -400 + 800 * 1.0f - 8, 0), kDim));
}

TEST_F(DemoSceneTest, PagedListShowsOnePageAtATimeAndSnapsToTheChosenOne) {
    Open("Scenes/PagedListDemo");
    EXPECT_TRUE(Near(At(Render(), 0, 600), kOrange));

    auto* paged = Engine::FindFirst<Tavro::UI::PagedScrollViewMono>();
    ASSERT_NE(paged, nullptr);
    paged->SetPage(2, false);
    CapturedFrame frame = Render();
    EXPECT_TRUE(Near(At(frame, 0, 600), kPurple));
    EXPECT_TRUE(Near(At(frame, -500, -800), kPurple));

    paged->SetPage(1, true);
    host.Step(120);
    frame = Render();
    EXPECT_TRUE(Near(At(frame, -500, 600), kTeal));
    EXPECT_TRUE(Near(At(frame, 500, -800), kTeal));
}

TEST_F(DemoSceneTest, InfiniteListStartsAtItsFirstItemAndRecyclesTowardsTheEnd) {
    Open("Scenes/InfiniteListDemo");
    const CapturedFrame frame = Render();
    // Items of 180 with 20 between them from the top of the 1200-high list at y = 600.
    EXPECT_TRUE(Near(At(frame, -300, 510), kOrange));
    EXPECT_TRUE(Near(At(frame, -300, 410), kListBackground));
    EXPECT_TRUE(Near(At(frame, -300, 310), kTeal));

    auto* list = Engine::FindFirst<Tavro::UI::InfiniteScrollViewMono>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 10u);
    EXPECT_EQ(list->items.front()->name, "Item 1");
    list->scrollRect->SetVerticalNormalizedPosition(0.0f);
    host.Step(3);
    EXPECT_EQ(list->items.size(), 10u);
    const bool madeItem11 = std::any_of(list->items.begin(), list->items.end(),
                                        [](const auto& item) { return item->name == "Item 11"; });
    EXPECT_TRUE(madeItem11);
    EXPECT_NE(list->items.front()->name, "Item 1");
    const auto labels = Engine::FindAll<Engine::Text>();
    EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [](const Engine::Text* label) {
        return label->text == "Item 1";
    })) << "a recycled item's object is destroyed";
}

}  // namespace
