/*
 * Builds small panels on an overlay canvas, steps the host so that layout runs, and compares the
 * resulting rectangles with sizes worked out by hand. Settings and children are changed between
 * steps, which shows that a layout is redone in the next frame and not just once. Positions are
 * mostly read through a helper that measures from the parent's top-left corner with y downward, so
 * that expected values add up in reading order whatever the pivot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/MathTestSupport.h"
#include "engine/UiTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMath.h"

using namespace Engine;
using namespace UiTest;
using MathTest::Near;

namespace {

class UiLayoutTest : public ::testing::Test {
protected:
    Testing::Host host{EngineTest::TestHostOptions()};
    // Relies on the host above being built first, as members are initialised in declaration order.
    Canvas* canvas = MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay);

    GameObject* Panel(Vector2 size) {
        GameObject* panel = MakeRectChild("Panel", canvas->gameObject());
        panel->rectTransform().sizeDelta = size;
        return panel;
    }
    static RectTransform& Child(GameObject* parent, Vector2 size) {
        GameObject* child = MakeRectChild("Item", parent);
        child->rectTransform().sizeDelta = size;
        return child->rectTransform();
    }
    // Top-left corner of a child in its parent's space, measured from the parent's top-left (y downward).
    static Vector2 TopLeftInParent(RectTransform& child) {
        // The cast is to a reference, so a parent without a rectangle throws std::bad_cast instead
        // of giving a null pointer.
        auto& parent = dynamic_cast<RectTransform&>(*child.parent());
        const Rect p = RectMath::GetRect(parent);
        const Rect r = RectMath::GetRect(child);
        // GetRect is relative to the pivot and localPosition is where the pivot sits, so their sum
        // is an edge in the parent's space. For a centred 100 x 50 item at (-90, 270) in a 300 x
        // 600 panel: x is -90 - 50 + 150 = 10 and y is 300 - (270 + 25) = 5.
        return {child.localPosition.x + r.XMin() - p.XMin(), p.YMax() - (child.localPosition.y + r.YMax())};
    }
};

TEST_F(UiLayoutTest, VerticalGroupPlacesChildrenOneBelowTheOtherInTheFrameTheyAreAdded) {
    GameObject* panel = Panel({300, 600});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 20;
    // One frame passes with an empty group, so the children added next have to trigger a new
    // layout by themselves.
    host.Step();
    std::vector<RectTransform*> items;
    for (float h : {50.0f, 80.0f, 30.0f}) items.push_back(&Child(panel, {100, h}));
    items[1]->pivot = {0, 0};  // the pivot must not shift the placement
    host.Step();
    // Down the column: 5 of padding, then 5 + 50 + 20 = 75, then 75 + 80 + 20 = 175.
    EXPECT_TRUE(Near(TopLeftInParent(*items[0]), {10, 5}));
    EXPECT_TRUE(Near(TopLeftInParent(*items[1]), {10, 75}));
    EXPECT_TRUE(Near(TopLeftInParent(*items[2]), {10, 175}));
    // World corners agree with the placement (the panel is centred on a 1080 x 1920 overlay).
    const auto corners = RectMath::GetWorldCorners(*items[2]);
    EXPECT_TRUE(Near(corners[1], {540 - 150 + 10, 960 + 300 - 175, 0}));

    group->childControlWidth = true;
    items[2]->anchorMin = {0, 0};  // stretched anchors do not add to a controlled width
    items[2]->anchorMax = {1, 1};
    host.Step();
    // The panel's 300 less 10 of padding on both sides. With anchors stretched over the parent,
    // writing 280 straight into sizeDelta would give 300 + 280 = 580, so the group has to allow
    // for the anchors.
    EXPECT_FLOAT_EQ(RectMath::GetRect(*items[2]).width, 280.0f);

    items[0]->gameObject()->SetActive(false);  // inactive children take no room
    host.Step();
    // The second item moves up to the first place: neither the hidden item's height nor its
    // spacing may remain.
    EXPECT_TRUE(Near(TopLeftInParent(*items[1]), {10, 5}));
}

TEST_F(UiLayoutTest, HorizontalAndGridGroupsWithAFitterSizingTheContent) {
    GameObject* row = Panel({500, 100});
    auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
    horizontal->spacing = 10;
    horizontal->childAlignment = TextAnchor::MiddleCenter;
    horizontal->childControlHeight = true;
    RectTransform& a = Child(row, {100, 20});
    RectTransform& b = Child(row, {200, 20});

    GameObject* grid = Panel({0, 0});
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->cellSize = {50, 40};
    cells->spacing = {5, 5};
    cells->constraint = GridConstraint::FixedColumnCount;
    cells->constraintCount = 2;
    auto* fit = grid->AddComponent<FitToContent>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(&Child(grid, {1, 1}));
    host.Step();

    // 310 wide in 500, centred: starts at 95; heights fill the row.
    EXPECT_TRUE(Near(TopLeftInParent(a), {95, 0}));
    // The second item follows the first after the gap: 95 + 100 + 10 = 205.
    EXPECT_TRUE(Near(TopLeftInParent(b), {205, 0}));
    EXPECT_FLOAT_EQ(RectMath::GetRect(a).height, 100);
    // The grid starts at zero size and the fitter grows it. Two columns need 50 + 5 + 50 = 105;
    // five items fill three rows, which need 3 * 40 + 2 * 5 = 130.
    EXPECT_TRUE(Near(RectMath::GetRect(grid->rectTransform()).Size(), {105, 130}));
    // Index 3 is the second column of the second row, at (50 + 5, 40 + 5). Index 4 starts the
    // third row at 2 * 45 = 90.
    EXPECT_TRUE(Near(TopLeftInParent(*items[3]), {55, 45}));
    EXPECT_TRUE(Near(TopLeftInParent(*items[4]), {0, 90}));
    EXPECT_TRUE(Near(RectMath::GetRect(*items[4]).Size(), {50, 40}));
}

TEST_F(UiLayoutTest, CodeMovingARectKeepsItsNewPlaceThroughLayout) {
    GameObject* panel = Panel({300, 300});
    RectTransform& item = Child(panel, {10, 10});
    host.Step();
    // Moves the item in world space. The layout pass must carry this over into anchoredPosition;
    // if it recomputed the place from the old anchoredPosition, the move would be lost.
    item.SetPosition(item.position() + Vector3{25, -5, 0});
    host.Step();
    EXPECT_TRUE(Near(item.anchoredPosition, {25, -5}));
    EXPECT_TRUE(Near(item.localPosition, {25, -5, 0}));
    // The opposite direction: now the anchored value is written, and the step must bring
    // localPosition into line with it.
    item.anchoredPosition = {1, 2};
    host.Step();
    EXPECT_TRUE(Near(item.localPosition, {1, 2, 0}));
}

}  // namespace
