/*
 * Checks the rectangle arithmetic behind the UI as plain functions, with no host or scene, against
 * values worked out by hand. The tests follow the way from canvas to pointer: laying a rectangle
 * out in its parent, turning it into world corners, choosing the canvas scale, placing the canvas
 * root for a camera or overlay, and finding where a ray meets its plane. Tables of cases hold the
 * inputs beside the expected results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MathTestSupport.h"
#include "engine/ui/RectMath.h"

using namespace Engine;
using MathTest::Near;

namespace {

TEST(UiRectMath, LayoutFollowsAnchorsPivotAndOffsets) {
    const Rect parent{-540, -960, 1080, 1920};  // a canvas root, pivot at its centre
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // The rectangle is relative to its own pivot, while localPosition is that pivot in the
        // parent's space. In the top band case the anchors sit at y = 960, so the pivot lands at
        // 960 - 50 = 910 and the rectangle runs from -300 to 0 below it.
        Rect rect;
        Vector2 localPosition;
    };
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {-100, -50, 200, 100},
         {0, 0}},
        {"bottom-left corner, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {0, 0, 200, 100},
         {-530, -940}},
        {"stretched over the parent with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0},
         {-520, -940, 1040, 1880}, {0, 0}},
        {"top band, pivot top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, -50}, {-540, -300, 1080, 300},
         {0, 910}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = RectMath::LayoutInParent(parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta,
                                                     c.anchoredPosition);
        EXPECT_EQ(layout.rect, c.rect);
        EXPECT_EQ(layout.localPosition, c.localPosition);
    }
}

TEST(UiRectMath, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
    const auto corners = RectMath::WorldCorners(Matrix4x4::TRS({100, 200, 5}, Quaternion::identity, {2, 2, 2}),
                                                Rect{-10, -5, 20, 10});
    // Scale comes before translation: x is -10 * 2 + 100 = 80 and y is -5 * 2 + 200 = 190.
    EXPECT_TRUE(Near(corners[0], {80, 190, 5}));
    EXPECT_TRUE(Near(corners[1], {80, 210, 5}));
    EXPECT_TRUE(Near(corners[2], {120, 210, 5}));
    EXPECT_TRUE(Near(corners[3], {120, 190, 5}));
}

TEST(UiRectMath, ScaleFactorByMatchMode) {
    struct Case {
        Vector2 screen;
        ScreenMatchMode mode;
        float weight;
        float expected;
    };
    const Vector2 wide{2160, 1080};
    // Against 1080 x 1080 the ratios are 2 for width and 1 for height. Weight 0.5 gives their
    // geometric mean, the square root of 2, and not 1.5; weights outside 0 to 1 act like the
    // nearer end. Expand takes the smaller ratio, Shrink the larger, and an unknown mode gives 0.
    const Case cases[] = {
        {wide, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {wide, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {wide, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.4142135f},
        {wide, ScreenMatchMode::MatchWidthOrHeight, -1.0f, 2.0f},
        {wide, ScreenMatchMode::MatchWidthOrHeight, 3.0f, 1.0f},
        {wide, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {wide, ScreenMatchMode::Shrink, 0.0f, 2.0f},
        {wide, static_cast<ScreenMatchMode>(7), 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " weight " << c.weight);
        EXPECT_FLOAT_EQ(RectMath::ScaleFactor(c.screen, {1080, 1080}, c.mode, c.weight), c.expected);
    }
    // A zero reference size must not let a division by zero through as infinity or NaN.
    EXPECT_TRUE(std::isfinite(RectMath::ScaleFactor(wide, {0, 0}, ScreenMatchMode::MatchWidthOrHeight, 0.5f)));
}

TEST(UiRectMath, CameraPlacementFillsTheViewAtThePlaneDistance) {
    const Vector2 screen{1080, 1920};
    const auto p = RectMath::CameraPlacement(screen, 2.0f, {0, 1, -10}, Quaternion::identity, 10.0f, false, 60.0f);
    // Ten units forward from z = -10 puts the root at z = 0. Its size is the screen divided by the
    // scale factor of 2.
    EXPECT_TRUE(Near(p.position, {0, 1, 0}));
    EXPECT_EQ(p.size, (Vector2{540, 960}));
    // The top edge of the root rectangle lies on the top plane of the view frustum.
    EXPECT_NEAR(p.scale.y * p.size.y * 0.5f, 10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);

    const auto ortho = RectMath::CameraPlacement(screen, 1.0f, {}, Quaternion::identity, 5.0f, true, 4.0f);
    // For an orthographic camera the 4 is half the view height, so the root spans 8 units at any
    // distance. Using scale.x with the height also shows that the scale is uniform.
    EXPECT_NEAR(ortho.scale.x * ortho.size.y, 8.0f, 1e-5f);

    const auto overlay = RectMath::OverlayPlacement(screen, 0.5f);
    EXPECT_TRUE(Near(overlay.position, {540, 960, 0}));
    EXPECT_EQ(overlay.size, (Vector2{2160, 3840}));
}

TEST(UiRectMath, ScreenRaysMeetTheRectanglePlaneOrMiss) {
    const Matrix4x4 plane = Matrix4x4::Translate({0, 0, 5});
    // The starting value is a marker that no expected hit equals, so a miss that wrote to hit
    // would show.
    Vector3 hit{-1, -1, -1};
    // The direction has length 3, so the distance along the ray must be worked out without
    // assuming a unit vector: 5 / 3 of it reaches z = 5.
    ASSERT_TRUE(RectMath::IntersectRectPlane(plane, {{1, 2, 0}, {0, 0, 3}}, false, hit));
    EXPECT_TRUE(Near(hit, {1, 2, 5}));
    // A camera looking away misses; the screen line of a camera-less canvas reaches planes on either side.
    hit = {-1, -1, -1};
    EXPECT_FALSE(RectMath::IntersectRectPlane(plane, {{1, 2, 10}, {0, 0, 1}}, false, hit));
    EXPECT_TRUE(Near(hit, {-1, -1, -1}));
    ASSERT_TRUE(RectMath::IntersectRectPlane(plane, {{1, 2, 10}, {0, 0, 1}}, true, hit));
    EXPECT_TRUE(Near(hit, {1, 2, 5}));
    // This ray runs parallel to the plane and never meets it, so it misses even when both
    // directions are allowed.
    EXPECT_FALSE(RectMath::IntersectRectPlane(plane, {{0, 0, 0}, {1, 0, 0}}, true, hit));
}

}  // namespace
