// LineMath, PathMath2D, VectorMath and FloatRange.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/FloatRange.h"
#include "core/LineMath.h"
#include "core/PathMath2D.h"
#include "core/VectorMath.h"
#include "engine/math/Plane.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Tavro::Core::FloatRange;
using Tavro::Core::LineMath;
using Tavro::Core::PathMath2D;
using Tavro::Core::PathWalker2D;
using Tavro::Core::VectorMath;

using Floats = std::vector<float>;

// Flattening each kind of result to a list of floats lets one table and one loop check them all.
Floats Of(Vector3 v) { return {v.x, v.y, v.z}; }
Floats Of(Vector2 v) { return {v.x, v.y}; }
// idx, distance, x, y
Floats Of(const PathWalker2D& w) {
    // The index names the point where the current segment starts, and the distance is measured
    // from that point along the segment.
    return {static_cast<float>(w.currentIdx), w.currentDistanceToIdx, w.currentPosition.x, w.currentPosition.y};
}
// idx, distance, x, y, ran to the end
Floats WalkResult(const PathWalker2D& w, bool end) {
    Floats f = Of(w);
    f.push_back(end ? 1.0f : 0.0f);
    return f;
}

// An L-shaped path: the corner is point 1 and the whole length is 20.
const std::vector<Vector2> kPath = {{0, 0}, {10, 0}, {10, 10}};  // segments of 10 and 10

// Drops the end flag. A distance of 15 uses up the first segment and leaves 5 on the second,
// giving index 1 and position (10, 5).
PathWalker2D WalkedBy(float distance) {
    PathWalker2D w = PathMath2D::GetStartWalker(kPath);
    PathMath2D::Walk(kPath, w, distance);
    return w;
}

struct GeometryCase {
    const char* name;
    std::function<Floats()> compute;
    Floats expected;
};

TEST(GeometryTest, Examples) {
    // The point {-2, 1, 0} projects to x = -2, which the segment version clamps to 0. The line
    // version does not clamp, so {15, 4, 0} gives x = 15.
    const Vector3 a{0, 0, 0}, b{10, 0, 0};
    const GeometryCase cases[] = {
        {"segment inside", [&] { return Of(LineMath::GetClosestPointOnLineSegment({5, 3, 0}, a, b)); }, {5, 0, 0}},
        {"segment before start", [&] { return Of(LineMath::GetClosestPointOnLineSegment({-2, 1, 0}, a, b)); },
         {0, 0, 0}},
        {"segment past end", [&] { return Of(LineMath::GetClosestPointOnLineSegment({12, -1, 0}, a, b)); },
         {10, 0, 0}},
        {"segment of zero length", [] { return Of(LineMath::GetClosestPointOnLineSegment({7, 7, 7}, {1, 2, 3},
                                                                                          {1, 2, 3})); },
         {1, 2, 3}},
        {"segment foot on an end", [&] { return Of(LineMath::GetClosestPointOnLineSegment({0, 5, 0}, a, b)); },
         {0, 0, 0}},
        {"line beyond the ends", [&] { return Of(LineMath::GetClosestPointOnLine({15, 4, 0}, a, b)); }, {15, 0, 0}},

        {"walk 15", [] {
             // Only 5 of the 15 remain after the first segment, so the end is not reached and the
             // flag stays 0.
             PathWalker2D w = PathMath2D::GetStartWalker(kPath);
             bool end = PathMath2D::Walk(kPath, w, 15);
             return WalkResult(w, end);
         },
         {1, 5, 10, 5, 0}},
        {"walk 15 then 10", [] {
             PathWalker2D w = WalkedBy(15);
             // 15 + 10 exceeds the length of 20, so the walker stops at the last point and reports
             // the end. Its index stays 1, the start of the last segment, and does not become 2.
             bool end = PathMath2D::Walk(kPath, w, 10);
             return WalkResult(w, end);
         },
         {1, 10, 10, 10, 1}},
        {"walk onto a point", [] {
             PathWalker2D w = PathMath2D::GetStartWalker(kPath);
             // Landing exactly on the corner moves the walker to the next segment at distance 0.
             // The closest point search settles the same spot the other way, as index 0 at
             // distance 10.
             bool end = PathMath2D::Walk(kPath, w, 10);
             return WalkResult(w, end);
         },
         {1, 0, 10, 0, 0}},
        {"walk back stays on the segment", [] {
             // The walker starts at index 1, distance 2. Going back 5 gives distance -3 without a
             // change of segment, so the position runs off the path to (10, -3).
             PathWalker2D w = WalkedBy(12);
             bool end = PathMath2D::Walk(kPath, w, -5);
             return WalkResult(w, end);
         },
         {1, -3, 10, -3, 0}},

        {"signed distance ahead",
         [] { return Floats{PathMath2D::GetSignedDistance(kPath, WalkedBy(15), WalkedBy(4))}; }, {11}},
        {"signed distance behind",
         [] { return Floats{PathMath2D::GetSignedDistance(kPath, WalkedBy(4), WalkedBy(15))}; }, {-11}},
        {"signed distance same segment", [] { return Floats{PathMath2D::GetSignedDistance(kPath, WalkedBy(3),
                                                                                          WalkedBy(7))}; },
         {-4}},
        {"length", [] { return Floats{PathMath2D::GetLength(kPath)}; }, {20}},

        {"closest point tie takes the earlier segment",
         [] { return Of(PathMath2D::GetClosestPointOnPath(kPath, {12, 0})); }, {0, 10, 10, 0}},
        {"closest point on the second segment", [] { return Of(PathMath2D::GetClosestPointOnPath(kPath, {13, 6})); },
         {1, 6, 10, 6}},

        {"ray meets plane", [] {
             return Of(VectorMath::RayPointOnPlane({{0, 0, -10}, {0, 0, 1}}, {{0, 0, 1}, 0}));
         },
         {0, 0, 0}},
        {"ray parallel to plane gives its origin", [] {
             // The direction is at right angles to the plane's normal, so there is no crossing to
             // compute and the origin is returned.
             return Of(VectorMath::RayPointOnPlane({{0, 0, -10}, {1, 0, 0}}, {{0, 0, 1}, 0}));
         },
         {0, 0, -10}},
        {"plane behind the ray", [] {
             // The plane is z = 2 and the ray leaves z = 5 upwards, so the crossing lies at
             // distance -3. It is still returned, not replaced by the origin.
             return Of(VectorMath::RayPointOnPlane({{1, 2, 5}, {0, 0, 1}}, {{0, 0, 1}, -2}));  // z = 2
         },
         {1, 2, 2}},
        {"nearly parallel ray", [] {
             // The slope is not exactly zero, but dividing 10 by it would overflow to infinity, so
             // a plain comparison with zero would not be enough.
             float tiny = std::numeric_limits<float>::denorm_min();
             return Of(VectorMath::RayPointOnPlane({{0, 0, -10}, {1, 0, tiny}}, {{0, 0, 1}, 0}));
         },
         {0, 0, -10}},

        {"rotate90", [] { return Of(VectorMath::Rotate90({1, 0})); }, {0, -1}},
        {"rotate90 of y", [] { return Of(VectorMath::Rotate90({0, 2})); }, {2, 0}},
    };
    for (const auto& c : cases) {
        Floats actual = c.compute();
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // actual size.
        ASSERT_EQ(actual.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.expected[i], 1e-5f) << c.name << " [" << i << "]";
    }
}

TEST(GeometryTest, PathsWithoutSegmentsStayInsideThePath) {
    const std::vector<Vector2> none;
    const std::vector<Vector2> one = {{3, 4}};

    // Starts from an index that neither path has. An empty path leaves the walker as it is, while
    // a path of one point resets it to that point.
    PathWalker2D w{2, 1.5f, {7, 8}};
    EXPECT_TRUE(PathMath2D::Walk(none, w, 5));
    EXPECT_EQ(Of(w), (Floats{2, 1.5f, 7, 8}));  // unchanged
    EXPECT_TRUE(PathMath2D::Walk(one, w, 5));
    EXPECT_EQ(Of(w), (Floats{0, 0, 3, 4}));

    // With no points there is nothing to return but a zeroed walker; with one point the answer is
    // that point, wherever the query lies.
    EXPECT_EQ(Of(PathMath2D::GetClosestPointOnPath(none, {1, 1})), (Floats{0, 0, 0, 0}));
    EXPECT_EQ(Of(PathMath2D::GetClosestPointOnPath(one, {1, 1})), (Floats{0, 0, 3, 4}));
    EXPECT_EQ(Of(PathMath2D::GetStartWalker(none)), (Floats{0, 0, 0, 0}));
    EXPECT_EQ(PathMath2D::GetLength(one), 0.0f);
    EXPECT_THROW((void)PathMath2D::GetSegmentLength(one, 0), std::out_of_range);
    // Three points make two segments, so index 2 is rejected although point 2 exists.
    EXPECT_THROW((void)PathMath2D::GetSegmentLength(kPath, 2), std::out_of_range);
}

TEST(GeometryTest, FloatRangeDrawsWithinItsBounds) {
    // A fixed seed makes the thousand draws the same in each run.
    Engine::Random::InitState(7);
    FloatRange range{0.5f, 1.5f};
    for (int i = 0; i < 1000; ++i) {
        float v = range.Random();
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
    }
    // Equal bounds must give back exactly that value, with no rounding.
    EXPECT_EQ((FloatRange{2.0f, 2.0f}).Random(), 2.0f);
}

}  // namespace
