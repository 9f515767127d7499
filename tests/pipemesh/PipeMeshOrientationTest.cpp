#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PipeMeshFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using namespace PipeMeshTest;

namespace {

float DistanceToPolyline(Vector3 p, const std::vector<Vector3>& axis) {
    float best = 1e30f;
    for (std::size_t k = 0; k + 1 < axis.size(); ++k) {
        const Vector3 d = axis[k + 1] - axis[k];
        const float t = std::clamp(Vector3::Dot(p - axis[k], d) / std::max(d.SqrMagnitude(), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, Vector3::Distance(p, axis[k] + d * t));
    }
    return best;
}

// Counts triangles with area whose front side points into the tube, or away from one of their vertex normals.
// Into the tube: for the sides and round caps, stepping off the front brings one nearer the tube's axis (K = 0
// draws one straight tube from end to end, so its axis is the chord); a flat cap's front must point along the
// axis out of that end (stepping off a disc changes the distance to the axis only to second order).
int WrongTriangles(const Tube& tube, bool flatCaps, std::string& first) {
    const MeshData& m = tube.mesh;
    std::vector<Vector3> axis = tube.path.positions;
    if (tube.settings.nCornerLoops == 0) axis = {axis.front(), axis.back()};
    const Vector3 outOfStart = (axis[0] - axis[1]).Normalized();
    const Vector3 outOfEnd = (axis[axis.size() - 1] - axis[axis.size() - 2]).Normalized();
    const std::size_t n = static_cast<std::size_t>(tube.settings.nVertexPerLoop);
    const std::size_t endFan = flatCaps ? m.triangles.size() - 6 * n : m.triangles.size();
    const std::size_t startFan = endFan + 3 * n;
    const float eps = 1e-3f * tube.settings.radius;
    int wrong = 0;
    for (std::size_t i = 0; i < m.triangles.size(); i += 3) {
        const int ia = m.triangles[i], ib = m.triangles[i + 1], ic = m.triangles[i + 2];
        const Vector3 a = m.vertices[ia], b = m.vertices[ib], c = m.vertices[ic];
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        if (cross.Magnitude() < 1e-7f) continue;
        const Vector3 front = cross.Normalized();
        const Vector3 centre = (a + b + c) / 3.0f;
        float outward;
        if (i >= startFan)
            outward = Vector3::Dot(front, outOfStart);
        else if (i >= endFan)
            outward = Vector3::Dot(front, outOfEnd);
        else
            outward = DistanceToPolyline(centre + front * eps, axis) - DistanceToPolyline(centre - front * eps, axis);
        float agreement = 1.0f;
        for (const int corner : {ia, ib, ic})
            agreement = std::min(agreement, Vector3::Dot(front, m.normals[corner].Normalized()));
        // A reversed triangle gives about -1; the small allowance covers a quad bent across a right-angle corner,
        // whose face is square to its corner ring's normals.
        if (outward > 0.0f && agreement > -0.05f) continue;
        if (wrong++ == 0)
            first = "triangle at index " + std::to_string(i) + ": outward " + std::to_string(outward) +
                    ", least normal agreement " + std::to_string(agreement);
    }
    return wrong;
}

std::vector<Vector3> RandomPolyline(Engine::Random& random, int points) {
    std::vector<Vector3> out{random.NextInsideUnitSphere()};
    Vector3 direction = random.NextOnUnitSphere();
    for (int i = 1; i < points; ++i) {
        out.push_back(out.back() + direction * random.NextRange(1.2f, 2.5f));
        const Vector3 axis = Vector3::Normalize(Vector3::Cross(direction, random.NextOnUnitSphere()));
        direction = Engine::Quaternion::AngleAxis(random.NextRange(0.0f, 60.0f), axis) * direction;
    }
    return out;
}

const Variant kVariants[] = {Variant::SmoothCaps, Variant::SmoothFlatCaps, Variant::Faceted};

TEST(PipeMeshOrientation, StraightAndZigZagTubesFaceOutward) {
    const std::vector<std::vector<Vector3>> paths = {
        Straight(6),
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}, {0, 1, 2}, {0, 1, 3}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}},
    };
    for (const auto& path : paths)
        for (const Variant variant : kVariants)
            for (const int k : {1, 2, 3}) {
                Tube tube;
                tube.path.positions = path;
                tube.settings.nCornerLoops = k;
                tube.Build(variant);
                std::string first;
                EXPECT_EQ(WrongTriangles(tube, variant != Variant::SmoothCaps, first), 0)
                    << Name(variant) << ", K " << k << ", " << path.size() << " points: " << first;
            }
}

TEST(PipeMeshOrientation, RandomPolylinesWithBendsUpTo60DegreesFaceOutward) {
    Engine::Random random(20240613);
    for (int trial = 0; trial < 40; ++trial) {
        const int points = random.NextRange(2, 8);
        const auto path = RandomPolyline(random, points);
        const float radius = random.NextRange(0.1f, 0.3f);
        const int n = random.NextRange(4, 17);  // n = 3 rings have two distinct vertices: a flat ribbon
        const float angleOffset = random.NextRange(0.0f, 360.0f);
        for (const Variant variant : kVariants)
            for (const int k : {0, 1, 2, 3}) {
                // K = 0 draws one straight tube whose end rings follow the end segments; it stays a tube
                // only while those lean less than a right angle from the chord.
                if (k == 0 && points > 2) {
                    const Vector3 chord = (path.back() - path.front()).Normalized();
                    const Vector3 first = (path[1] - path[0]).Normalized();
                    const Vector3 last = (path.back() - path[path.size() - 2]).Normalized();
                    if (Vector3::Dot(chord, first) < 0.5f || Vector3::Dot(chord, last) < 0.5f) continue;
                }
                Tube tube;
                tube.path.positions = path;
                tube.settings.radius = radius;
                tube.settings.nVertexPerLoop = n;
                tube.settings.nCornerLoops = k;
                tube.settings.angleOffset = angleOffset;
                tube.Build(variant);
                std::string first;
                EXPECT_EQ(WrongTriangles(tube, variant != Variant::SmoothCaps, first), 0)
                    << "trial " << trial << ", " << Name(variant) << ", K " << k << ", n " << n << ", " << points
                    << " points: " << first;
            }
    }
}

}  // namespace
