#include "engine/render/Frustum.h"

#include <cmath>

#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

Plane FromRow(Vector4 row) noexcept {
    const Vector3 n{row.x, row.y, row.z};
    const float length = n.Magnitude();
    if (length <= 0.0f) return Plane{};
    return Plane{n / length, row.w / length};
}

}  // namespace

void Frustum::Planes(const Matrix4x4& m, std::span<Plane, 6> planes) noexcept {
    // Each clip-space bound -w <= x, y, z <= w is a plane in world space (rows of the matrix combined).
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    planes[0] = FromRow(r3 + r0);
    planes[1] = FromRow(r3 - r0);
    planes[2] = FromRow(r3 + r1);
    planes[3] = FromRow(r3 - r1);
    planes[4] = FromRow(r3 + r2);
    planes[5] = FromRow(r3 - r2);
}

void Frustum::Planes(const Camera& camera, std::span<Plane, 6> planes) noexcept {
    Planes(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), planes);
}

bool Frustum::TestBox(std::span<const Plane, 6> planes, const Bounds& bounds) noexcept {
    for (const Plane& plane : planes) {
        // The box's extent along the normal: its farthest corner on the inner side.
        const float radius = std::fabs(plane.normal.x) * bounds.extents.x +
                             std::fabs(plane.normal.y) * bounds.extents.y +
                             std::fabs(plane.normal.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + radius < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
