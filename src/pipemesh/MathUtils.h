#pragma once
// Small vector helpers of the tube generator.

#include "engine/math/Vector3.h"

namespace Tavro::LineRenderer3D {

/// Static helpers: a deterministic perpendicular for the first ring frame, and the demo's Bezier curve.
struct MathUtils {
    MathUtils() = delete;

    /// A unit vector perpendicular to v; zero for a zero v. Deterministic: (0,0,1) gives (0.7071, 0.7071, 0)
    /// and (1,0,0) gives (0,0,-1), which fixes the first ring frame of every path.
    [[nodiscard]] static Engine::Vector3 GetOrthogonal(Engine::Vector3 v) noexcept;
    /// The cubic Bezier point at t of start, its handle, the end's handle and end.
    [[nodiscard]] static Engine::Vector3 CalculateBezier(Engine::Vector3 startPos, Engine::Vector3 startPosHandle,
                                                         Engine::Vector3 endPos, Engine::Vector3 endPosHandle,
                                                         float t) noexcept;
};

}  // namespace Tavro::LineRenderer3D
