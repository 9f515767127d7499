#pragma once
// Walking along a 2D polyline and finding the closest point on it. Segment i runs from path[i] to path[i + 1].
//
// Paths of fewer than two points have no segment. The functions stay inside the path for them: an empty path
// leaves a walker unchanged (and gives the zero walker where one is made), a one-point path puts it at that point.

#include <cstdint>
#include <span>

#include "core/PathWalker2D.h"
#include "engine/math/Vector2.h"

namespace Tavro::Core {

class PathMath2D {
public:
    PathMath2D() = delete;

    using Path = std::span<const Engine::Vector2>;

    /// A walker at the first point: {0, 0, path[0]} (the zero walker for an empty path).
    [[nodiscard]] static PathWalker2D GetStartWalker(Path path);

    /// Moves the walker forward by `movement` along the path; true when it ran to (or past) the end, where it then
    /// stays on the last point. It never moves back across a point: a negative total is extrapolated behind the
    /// current segment's start. Paths of fewer than two points: see the top of this file; returns true.
    static bool Walk(Path path, PathWalker2D& pathWalker, float movement);

    /// Length of segment `idx`; std::out_of_range when the path has no such segment.
    [[nodiscard]] static float GetSegmentLength(Path path, std::int32_t idx);

    /// Sum of the segment lengths; 0 for fewer than two points.
    [[nodiscard]] static float GetLength(Path path);

    /// Arc position of p1 minus arc position of p2: positive when p1 is further along.
    [[nodiscard]] static float GetSignedDistance(Path path, const PathWalker2D& p1, const PathWalker2D& p2);

    /// A walker at the point of the path nearest to `pos`; on equal distances the earlier segment wins.
    [[nodiscard]] static PathWalker2D GetClosestPointOnPath(Path path, Engine::Vector2 pos);
};

}  // namespace Tavro::Core
