/*
 * Checks the geometry beneath the tubes: two vector helpers, and the step that turns a list of
 * points into one direction, length and rotation per segment. UpdateData must run after the points
 * change, and n points give n - 1 entries in each array. The first rotation starts from a vector
 * orthogonal to the first direction, and each later one is carried over from its neighbour so that
 * the tube does not twist. The tests follow that chain through straight, planar, repeated and too
 * short paths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PipeMeshFixture.h"
#include "engine/math/Quaternion.h"
#include "pipemesh/MathUtils.h"
#include "pipemesh/PathData.h"

using Engine::Quaternion;
using Engine::Vector3;
using PipeMeshTest::Near;
using Tavro::LineRenderer3D::MathUtils;
using Tavro::LineRenderer3D::PathData;

namespace {

// Walks forwards and reads loopRotations with the same index, so it relies on both having one
// entry per segment. Infinity fails as well as NaN.
bool AllFinite(const PathData& p) {
    for (std::size_t k = 0; k < p.forwards.size(); ++k) {
        const Quaternion q = p.loopRotations[k];
        for (const float v : {p.forwards[k].x, p.forwards[k].y, p.forwards[k].z, q.x, q.y, q.z, q.w})
            if (!std::isfinite(v)) return false;
    }
    return true;
}

TEST(MathUtils, GetOrthogonal) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The first two results equal the normalised cross product of the input with (1, -1, 0): for
    // (0, 0, 1) that is (1, 1, 0) / sqrt(2). An input parallel to that vector gives zero, so a
    // second candidate is needed. A zero input returns zero, not a unit vector.
    const Case cases[] = {
        {{0, 0, 1}, {0.70710677f, 0.70710677f, 0}},
        {{1, 0, 0}, {0, 0, -1}},
        {{1, -1, 0}, {0.57735027f, 0.57735027f, 0.57735027f}},  // the first candidate vanishes here
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(MathUtils::GetOrthogonal(c.input), c.expected)) << c.input;
    // The direction chosen is free for these inputs, so only its properties are checked: unit
    // length, even for inputs that are not, and a right angle to the input.
    for (const Vector3 v : {Vector3{0.3f, -2, 5}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}, Vector3{4, 4, 4}}) {
        const Vector3 o = MathUtils::GetOrthogonal(v);
        EXPECT_NEAR(o.Magnitude(), 1.0f, 1e-6f) << v;
        EXPECT_NEAR(Vector3::Dot(o, v.Normalized()), 0.0f, 1e-6f) << v;
    }
}

TEST(MathUtils, CalculateBezierHitsItsEndsAndWeights) {
    // Each end point is followed by its own handle, so the second handle is the last point before
    // t.
    const Vector3 a{0, 0, 0}, ha{0, 4, 0}, b{0, 0, 8}, hb{0, -4, 8};
    EXPECT_EQ(MathUtils::CalculateBezier(a, ha, b, hb, 0.0f), a);
    EXPECT_EQ(MathUtils::CalculateBezier(a, ha, b, hb, 1.0f), b);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8.
    EXPECT_TRUE(Near(MathUtils::CalculateBezier(a, ha, b, hb, 0.5f), {0, 0, 4}));
    // With both handles at y = 4 the middle is 3/8 * 4 + 3/8 * 4 = 3. In the case above the
    // handles are opposed and cancel to 0.
    EXPECT_TRUE(Near(MathUtils::CalculateBezier(a, ha, b, {0, 4, 8}, 0.5f), {0, 3, 4}));
}

TEST(PathData, StraightPathKeepsOneFrame) {
    PathData path;
    path.positions = PipeMeshTest::Straight(4);
    path.UpdateData();
    ASSERT_EQ(path.forwards.size(), 3u);
    EXPECT_FLOAT_EQ(path.totalLength, 3.0f);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(path.forwards[k], Vector3::forward);
        EXPECT_EQ(path.lengths[k], 1.0f);
        // Without a bend there is nothing to turn, so the first rotation is passed on unchanged.
        // Drift here would slowly twist a long straight tube.
        EXPECT_EQ(path.loopRotations[k], path.loopRotations[0]);
    }
    EXPECT_TRUE(Near(path.loopRotations[0] * Vector3::up, {0.70710677f, 0.70710677f, 0}));
    EXPECT_TRUE(Near(path.loopRotations[0] * Vector3::forward, Vector3::forward));
}

TEST(PathData, FramesInAPlaneKeepTheirComponentAlongItsNormal) {
    // Paths that turn within one plane, including a full reversal and an axis-aligned and a tilted plane.
    const Quaternion tilts[] = {Quaternion::identity, Quaternion::Euler(35, 20, 50)};
    for (const Quaternion tilt : tilts) {
        // Turning within a plane means rotating about its normal, which leaves a vector's share
        // along that normal unchanged. For the untilted plane this share is about 0.7071, from the
        // starting up vector (0.7071, 0.7071, 0).
        const Vector3 normal = tilt * Vector3::up;
        PathData path;
        float heading = 0.0f;
        Vector3 p{};
        // Turns add up to headings of 0, 40, -20, 70, 125, -45 and -15 degrees. Each pass stores
        // the point before moving on, so the end of the seventh segment is added after the loop.
        for (const float turn : {0.0f, 40.0f, -60.0f, 90.0f, 55.0f, -170.0f, 30.0f}) {
            path.positions.push_back(tilt * p);
            heading += turn;
            p += Quaternion::Euler(0, heading, 0) * Vector3::forward * 1.5f;
        }
        path.positions.push_back(tilt * p);
        path.UpdateData();
        const float first = Vector3::Dot(path.loopRotations[0] * Vector3::up, normal);
        for (std::size_t k = 0; k < path.loopRotations.size(); ++k) {
            const Quaternion q = path.loopRotations[k];
            EXPECT_NEAR(Vector3::Dot(q * Vector3::up, normal), first, 1e-4f) << "segment " << k;
            EXPECT_TRUE(Near(q * Vector3::forward, path.forwards[k], 1e-5f)) << "segment " << k;
        }
    }
}

TEST(PathData, ArraysAreReplacedOnlyWhenThePointCountChanges) {
    PathData path;
    path.positions = PipeMeshTest::Straight(5);
    path.UpdateData();
    const Vector3* forwards = path.forwards.data();
    const Quaternion* rotations = path.loopRotations.data();
    const float* lengths = path.lengths.data();
    // Moves the last point from (0, 0, 4) to (1, 0, 3), which turns only the final segment, to +x.
    // The count is the same, so the arrays must be overwritten in place.
    path.positions[4] = {1, 0, 3};
    path.UpdateData();
    EXPECT_EQ(path.forwards.data(), forwards);
    EXPECT_EQ(path.loopRotations.data(), rotations);
    EXPECT_EQ(path.lengths.data(), lengths);
    EXPECT_EQ(path.forwards[3], Vector3::right);
    path.positions.push_back({1, 0, 5});
    path.UpdateData();
    EXPECT_EQ(path.forwards.size(), 5u);
    EXPECT_EQ(path.loopRotations.size(), 5u);
    EXPECT_EQ(path.lengths.size(), 5u);
}

TEST(PathData, FewerThanTwoPointsLeavesEverything) {
    PathData path;
    path.positions = {{1, 2, 3}};
    path.UpdateData();
    EXPECT_TRUE(path.forwards.empty());
    EXPECT_EQ(path.totalLength, 0.0f);
}

TEST(PathData, ZeroLengthSegmentsBorrowANeighbouringFrame) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
    };
    // The near repeat is 5e-6 long, so comparing the length with exactly zero would miss it. When
    // all points are equal there is no neighbour to borrow from, yet the frames must still be
    // finite and of unit length.
    const Case cases[] = {
        {"repeated inner point", {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 1}}},
        {"repeated first point", {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}}},
        {"repeated last point", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 1}}},
        {"nearly repeated", {{0, 0, 0}, {0, 0, 1}, {5e-6f, 0, 1}, {1, 0, 1}}},
        {"all equal", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}},
    };
    for (const auto& c : cases) {
        PathData path;
        path.positions = c.points;
        path.UpdateData();
        EXPECT_TRUE(AllFinite(path)) << c.name;
        for (std::size_t k = 0; k < path.forwards.size(); ++k)
            EXPECT_NEAR(path.forwards[k].Magnitude(), 1.0f, 1e-5f) << c.name << " segment " << k;
    }
    PathData inner;
    inner.positions = cases[0].points;
    inner.UpdateData();
    EXPECT_EQ(inner.lengths[1], 0.0f);
    // An inner segment without length takes over the frame before it, so the ring at the repeated
    // point does not jump.
    EXPECT_EQ(inner.forwards[1], inner.forwards[0]);
    EXPECT_EQ(inner.loopRotations[1], inner.loopRotations[0]);
    PathData leading;
    leading.positions = cases[1].points;
    leading.UpdateData();
    // The first segment has no predecessor and borrows from the next one instead, here (0, 0, 1).
    EXPECT_EQ(leading.forwards[0], Vector3::forward);
    EXPECT_EQ(leading.loopRotations[0], leading.loopRotations[1]);
}

}  // namespace
