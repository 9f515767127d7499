#pragma once
// A plane of the points p with Dot(normal, p) + distance = 0.

#include <optional>

#include "engine/math/Fwd.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Plain aggregate; the factories normalise the normal. The positive side is the one the normal points to.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    /// Signed distance: positive on the normal's side.
    [[nodiscard]] constexpr float GetDistanceToPoint(Vector3 p) const noexcept {
        return Vector3::Dot(normal, p) + distance;
    }
    [[nodiscard]] constexpr bool GetSide(Vector3 p) const noexcept { return GetDistanceToPoint(p) > 0.0f; }
    [[nodiscard]] bool SameSide(Vector3 a, Vector3 b) const noexcept;
    [[nodiscard]] Vector3 ClosestPointOnPlane(Vector3 p) const noexcept;
    /// The same plane facing the other way.
    [[nodiscard]] constexpr Plane Flipped() const noexcept { return {-normal, -distance}; }
    /// Distance along ray.direction at which the ray meets the plane, or nullopt when the ray is parallel to it
    /// or the plane lies behind the origin.
    [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const noexcept;

    [[nodiscard]] static Plane FromNormalAndPoint(Vector3 normal, Vector3 point) noexcept;
    /// Through a, b and c; the normal is Normalize(Cross(b - a, c - a)) (the front side of the triangle abc).
    [[nodiscard]] static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c) noexcept;
};

}  // namespace Engine
