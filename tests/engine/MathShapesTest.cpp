/*
 * Checks rectangles, boxes, planes, rays and colours on small cases that can be worked out by
 * hand. Rect and Bounds treat their upper edges differently: a Rect leaves its maximum edge out,
 * so touching rectangles do not overlap, while a Bounds includes it, so touching boxes do
 * intersect. Ray::Create scales the direction to unit length, which makes the results of Raycast
 * and GetPoint true distances.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/MathTestSupport.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using Engine::Bounds;
using Engine::Color;
using Engine::Plane;
using Engine::Ray;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using MathTest::Near;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathShapes, RectContainsMinButNotMaxAndEdgesDoNotOverlap) {
    // The four numbers are x, y, width and height.
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true}, {{9.99f, 4.99f}, true}, {{10, 2}, false}, {{5, 5}, false}, {{-1, 1}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_TRUE(r.Overlaps({9.5f, 4.5f, 5, 5}));
    // Covers the same area as r but runs backwards from (10, 5), so its minimum lies above its
    // maximum. The plain test finds nothing inside; passing true accepts such negative sizes.
    const Rect inverted{10, 5, -10, -5};
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, true));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(r.Center(), (Vector2{5, 2.5f}));
    // The point's y is twice the height and would normalise to 2, so the expected 1 shows that the
    // result is clamped.
    EXPECT_EQ(Rect::PointToNormalized(r, {5, 10}), (Vector2{0.5f, 1}));
}

TEST(MathShapes, BoundsEncapsulateIgnoresNonFinitePoints) {
    // The starting point at the origin counts as content, so it stays inside as the box grows. A
    // point with one bad component must be dropped whole: the NaN point also has y = 50, which
    // must not reach Max.
    Bounds b{{0, 0, 0}, {0, 0, 0}};
    b.Encapsulate(Vector3{2, -1, 0});
    b.Encapsulate(Vector3{kNaN, 50, 0});
    b.Encapsulate(Vector3{std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_EQ(b.Min(), (Vector3{0, -1, 0}));
    EXPECT_EQ(b.Max(), (Vector3{2, 0, 0}));
    EXPECT_TRUE(b.Contains({2, 0, 0}));
    EXPECT_FALSE(b.Contains({2.1f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({2, 0, 0}, {3, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({2.5f, 0, 0}, {3, 1, 1})));
    EXPECT_EQ(b.ClosestPoint({5, 5, 5}), (Vector3{2, 0, 0}));
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 0, 0}), 9.0f);
    // The amount is added to the full size, not to each side: 2 x 1 x 0 becomes 4 x 3 x 2.
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), (Vector3{4, 3, 2}));
}

TEST(MathShapes, PlaneFacesTheFrontOfItsTriangleAndRaycasts) {
    // Triangle a, b, c: its front side is the one (b-a)×(c-a) points to.
    const Plane p = Plane::FromPoints({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    // Here (0, 1, 0) x (1, 0, 0) is (0, 0, -1). Swapping two of the points would turn the front
    // side round.
    EXPECT_TRUE(Near(p.normal, Vector3::back));
    EXPECT_TRUE(p.GetSide({0, 0, -1}));
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({3, 3, -2}), 2.0f);

    // The normal is passed with length 3 and must be normalised first. The distance is then
    // -dot(normal, point) = -1, where the raw normal would give -3.
    const Plane ground = Plane::FromNormalAndPoint({0, 3, 0}, {0, 1, 0});
    EXPECT_EQ(ground.distance, -1.0f);
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({4, 7, 1}), {4, 1, 1}));
    // The direction has length 2 before Create normalises it, so falling from y = 5 to the plane
    // at y = 1 measures 4 and not 2.
    const auto hit = ground.Raycast(Ray::Create({0, 5, 0}, {0, -2, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(*hit, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray::Create({0, 5, 0}, {1, 0, 0})).has_value());   // parallel
    EXPECT_FALSE(ground.Raycast(Ray::Create({0, 5, 0}, {0, 1, 0})).has_value());   // pointing away
    EXPECT_TRUE(ground.SameSide({0, 2, 0}, {5, 9, 5}));
    EXPECT_FALSE(ground.SameSide({0, 2, 0}, {0, 0, 0}));
    EXPECT_EQ(Ray::Create({0, 0, 0}, {0, 0, 5}).GetPoint(2.0f), (Vector3{0, 0, 2}));
}

TEST(MathShapes, ColorHsvRoundTripAndLerp) {
    // White and black have equal channels, where the hue formula would divide by zero, and for
    // black the saturation would too.
    const Color cases[] = {Color::red, Color::green, Color::blue, {0.2f, 0.4f, 0.6f, 1}, Color::white, Color::black};
    for (const Color& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        // Hue is a turn in [0, 1); a value of 1 would be red again, which is already 0.
        EXPECT_LT(h, 1.0f);
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
    EXPECT_EQ(Color{}, Color::clear);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    // 51 / 255 is 0.2, and alpha is opaque when it is not given.
    EXPECT_EQ(Color::FromBytes(255, 0, 51), (Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(Color::white * Color::red, Color::red);
}

}  // namespace
