/*
 * Measures and moves along a polyline by means of walkers, which pair a segment index with a
 * distance into that segment. GetStartWalker and GetClosestPointOnPath make a walker, Walk
 * advances it and GetSignedDistance compares two of them. A walker has meaning only together with
 * its path, since it stores an index into it.
 */
#include "core/PathMath2D.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/LineMath.h"
#include "engine/math/Vector3.h"

namespace Tavro::Core {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Signed, so count - 1 is -1 for an empty path and loops over the segments do not run.
std::int32_t PointCount(PathMath2D::Path path) { return static_cast<std::int32_t>(path.size()); }

const Vector2& At(PathMath2D::Path path, std::int32_t i) { return path[static_cast<std::size_t>(i)]; }

float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }

Vector3 Flat(Vector2 v) { return Vector3{v.x, v.y, 0.0f}; }

}  // namespace

PathWalker2D PathMath2D::GetStartWalker(Path path) {
    if (path.empty()) return {};
    return {0, 0.0f, path[0]};
}

bool PathMath2D::Walk(Path path, PathWalker2D& pathWalker, float movement) {
    const std::int32_t count = PointCount(path);
    if (count == 0) return true;
    if (count == 1) {
        pathWalker = {0, 0.0f, path[0]};
        return true;
    }
    float a = pathWalker.currentDistanceToIdx + movement;
    // Spends the distance segment by segment. On the path (0,0), (3,0), (3,4), a walker 1 into
    // segment 0 that moves 4 starts with a = 5, uses up 3 and stops 2 into segment 1, at (3,2).
    while (pathWalker.currentIdx < count - 1) {
        const std::int32_t i = pathWalker.currentIdx;
        float s = GetSegmentLength(path, i);
        // Strictly less: landing exactly on an inner point moves on to the next segment with
        // distance 0.
        if (a < s) {
            pathWalker.currentDistanceToIdx = a;
            // Only a negative total lands on a zero-length segment; it has no direction to extrapolate along.
            pathWalker.currentPosition =
                s > 0.0f ? At(path, i) + (At(path, i + 1) - At(path, i)) / s * a : At(path, i);
            return false;
        }
        a -= s;
        pathWalker.currentIdx = i + 1;
    }
    // Parked at the full length of the last segment, not on index count - 1, so the index still
    // names a segment for later calls.
    pathWalker.currentIdx = count - 2;
    pathWalker.currentPosition = path.back();
    pathWalker.currentDistanceToIdx = GetSegmentLength(path, count - 2);
    return true;
}

float PathMath2D::GetSegmentLength(Path path, std::int32_t idx) {
    if (idx < 0 || idx >= PointCount(path) - 1) throw std::out_of_range("The path has no segment at that index.");
    return Distance(At(path, idx), At(path, idx + 1));
}

float PathMath2D::GetLength(Path path) {
    float length = 0.0f;
    for (std::int32_t i = 0; i < PointCount(path) - 1; ++i) length += GetSegmentLength(path, i);
    return length;
}

float PathMath2D::GetSignedDistance(Path path, const PathWalker2D& p1, const PathWalker2D& p2) {
    if (p1.currentIdx == p2.currentIdx) return p1.currentDistanceToIdx - p2.currentDistanceToIdx;
    const bool p1Ahead = p1.currentIdx > p2.currentIdx;
    const PathWalker2D& behind = p1Ahead ? p2 : p1;
    const PathWalker2D& ahead = p1Ahead ? p1 : p2;
    float distance = 0.0f;
    for (std::int32_t i = behind.currentIdx; i < ahead.currentIdx; ++i) distance += GetSegmentLength(path, i);
    // On the path (0,0), (3,0), (3,4), with p2 1 into segment 0 and p1 2 into segment 1: 3 - 1 + 2
    // = 4. Swapping the two gives -4.
    distance = distance - behind.currentDistanceToIdx + ahead.currentDistanceToIdx;
    return p1Ahead ? distance : -distance;
}

PathWalker2D PathMath2D::GetClosestPointOnPath(Path path, Vector2 pos) {
    const std::int32_t count = PointCount(path);
    if (count < 2) return GetStartWalker(path);
    std::int32_t bestIdx = -1;
    float bestSqrDistance = std::numeric_limits<float>::max();
    Vector2 closest{};
    for (std::int32_t i = 0; i < count - 1; ++i) {
        Vector3 c = LineMath::GetClosestPointOnLineSegment(Flat(pos), Flat(At(path, i)), Flat(At(path, i + 1)));
        float sqrDistance = (Flat(pos) - c).SqrMagnitude();
        // On the path (0,0), (3,0), (3,4), both segments offer (3,0) for the query (4,-1); the
        // first is kept, giving segment 0 at distance 3.
        if (sqrDistance < bestSqrDistance) {
            bestIdx = i;
            bestSqrDistance = sqrDistance;
            closest = Vector2{c.x, c.y};
        }
    }
    // Every distance beat the largest float unless the query or the path holds NaN or infinities.
    if (bestIdx < 0) return GetStartWalker(path);
    return {bestIdx, Distance(At(path, bestIdx), closest), closest};
}

}  // namespace Tavro::Core
