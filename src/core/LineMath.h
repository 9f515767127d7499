#pragma once
// Closest points on 3D lines and segments.

#include "engine/math/Vector3.h"

namespace Tavro::Core {

class LineMath {
public:
    LineMath() = delete;

    /// Closest point to `point` on the infinite line through the two points. Two equal points give no line: the
    /// result is then NaN (use the segment form, which handles it).
    [[nodiscard]] static Engine::Vector3 GetClosestPointOnLine(Engine::Vector3 point, Engine::Vector3 lineP1,
                                                               Engine::Vector3 lineP2);

    /// Closest point to `point` on the segment between the two points. When the line's closest point is not strictly
    /// inside the segment, the nearer end; a tie and a zero-length segment give lineP2.
    [[nodiscard]] static Engine::Vector3 GetClosestPointOnLineSegment(Engine::Vector3 point, Engine::Vector3 lineP1,
                                                                      Engine::Vector3 lineP2);
};

}  // namespace Tavro::Core
