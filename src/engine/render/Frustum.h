#pragma once
// The six planes of a camera's view volume and the box test against them.

#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace Engine {

class Camera;

class Frustum {
public:
    /// The planes of a camera's view volume (see the matrix form).
    static void Planes(const Camera& camera, std::span<Plane, 6> planes) noexcept;
    /// Fills planes with left, right, bottom, top, near and far of the volume that worldToClip
    /// (projection * view) maps into clip space; the normals point into the volume and are unit length.
    static void Planes(const Matrix4x4& worldToClip, std::span<Plane, 6> planes) noexcept;

    /// True when the box is inside the volume or touches it; false only when it lies wholly outside one of the
    /// planes. Conservative near the volume's edges (a box beyond two planes at a corner may still pass), which
    /// suits culling.
    [[nodiscard]] static bool TestBox(std::span<const Plane, 6> planes, const Bounds& bounds) noexcept;
};

}  // namespace Engine
