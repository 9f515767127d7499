/*
 * Draws a small overlay canvas of images and a label into a 160 x 240 offscreen frame and samples
 * its pixels at known places. The fixture's host sets the screen size and Place puts a graphic at
 * a pixel rectangle. One host step comes before the draw list is built, and RenderUiOffscreen then
 * steps the host again to draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/UiScreenshotSupport.h"
#include "engine/UiTestSupport.h"
#include "engine/ui/UiDrawList.h"

using namespace Engine;
using namespace UiTest;

namespace {

const Color kBackground{0.0f, 0.0f, 0.2f, 1.0f};

// Alpha is not compared; a tolerance of 0.05 allows 12 steps of an 8-bit channel.
bool Near(Color a, Color b, float tolerance = 0.05f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

class UiScreenshotTest : public ::testing::Test {
protected:
    Testing::Host host{[] {
        auto options = EngineTest::TestHostOptions();
        options.screenWidth = 160;
        options.screenHeight = 240;
        return options;
    }()};

    template <class G>
    G* Place(GameObject* parent, const char* name, Vector2 position, Vector2 size, Color color) {
        GameObject* object = MakeRectChild(name, parent);
        auto& rect = object->rectTransform();
        // With anchors and pivot at the parent's bottom-left corner, position and size read as
        // pixels from there, the same origin CapturedFrame::At uses.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        auto* graphic = object->AddComponent<G>();
        graphic->color = color;
        return graphic;
    }
};

TEST_F(UiScreenshotTest, ImageSpriteFilledBarAndLabelLandWhereTheirRectanglesAre) {
    Canvas* canvas = MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay);
    Place<Image>(canvas->gameObject(), "Panel", {10, 10}, {60, 60}, Color::red);
    Place<Image>(canvas->gameObject(), "Track", {10, 100}, {140, 30}, Color::gray);
    // The bar covers the track exactly and is placed after it, so gray shows where the bar is not
    // filled. Half of 140 from x = 10 ends at x = 80, hence the samples at 78 and 82.
    auto* bar = Place<Image>(canvas->gameObject(), "Bar", {10, 100}, {140, 30}, Color::green);
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.5f;
    auto* sprite = Place<Image>(canvas->gameObject(), "Sprite", {90, 10}, {60, 60}, Color::white);
    sprite->sprite = "ui/TopWhiteBottomBlue.png";
    auto* label = Place<Text>(canvas->gameObject(), "Label", {10, 170}, {140, 50}, Color::white);
    label->text = "<b>HELLO</b>";
    label->fontSize = 28;
    label->alignment = TextAnchor::MiddleCenter;
    host.Step();

    const auto commands = UiDrawList::Build();
    // Five graphics give five commands in the order of placement; the label is last and its text
    // arrives without the bold tags.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[4].text, "HELLO");

    const CapturedFrame frame = RenderUiOffscreen(host, kBackground);
    ASSERT_EQ(frame.width, 160);
    EXPECT_TRUE(Near(frame.At(40, 40), Color::red));
    EXPECT_TRUE(Near(frame.At(5, 5), kBackground));
    EXPECT_TRUE(Near(frame.At(45, 115), Color::green));   // the filled half
    EXPECT_TRUE(Near(frame.At(115, 115), Color::gray));   // the rest of the track
    EXPECT_TRUE(Near(frame.At(78, 115), Color::green));
    EXPECT_TRUE(Near(frame.At(82, 115), Color::gray));
    EXPECT_TRUE(Near(frame.At(120, 60), Color::white));  // the sprite upright: its top rows are white
    EXPECT_TRUE(Near(frame.At(120, 20), Color::blue));

    // The scan starts above the track, which ends at y = 130, so only the label can be bright
    // there; the background has no red.
    int lit = 0, litOutside = 0;
    for (int y = 140; y < 240; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool bright = frame.At(x, y).r > 0.5f;
            const bool inside = x >= 10 && x < 150 && y >= 170 && y < 220;
            (inside ? lit : litOutside) += bright ? 1 : 0;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litOutside, 0);
}

}  // namespace
