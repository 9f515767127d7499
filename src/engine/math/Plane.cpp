/*
 * Answers side, projection and ray queries against a plane and builds planes from points, all
 * resting on the signed distance, which is a true length only while the normal has unit length.
 */
#include "engine/math/Plane.h"

#include <cmath>

#include "engine/math/Ray.h"

namespace Engine {

bool Plane::SameSide(Vector3 a, Vector3 b) const noexcept {
    const float da = GetDistanceToPoint(a);
    const float db = GetDistanceToPoint(b);
    // A point exactly on the plane counts as the negative side, matching GetSide.
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Vector3 Plane::ClosestPointOnPlane(Vector3 p) const noexcept { return p - normal * GetDistanceToPoint(p); }

std::optional<float> Plane::Raycast(const Ray& ray) const noexcept {
    const float denominator = Vector3::Dot(ray.direction, normal);
    const float numerator = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(denominator) < 1e-6f) return std::nullopt;
    const float enter = numerator / denominator;
    // An origin on the plane gives 0 and is no hit; the negated test also rejects NaN.
    if (!(enter > 0.0f)) return std::nullopt;
    return enter;
}

Plane Plane::FromNormalAndPoint(Vector3 normal, Vector3 point) noexcept {
    const Vector3 n = Vector3::Normalize(normal);
    return {n, -Vector3::Dot(n, point)};
}

Plane Plane::FromPoints(Vector3 a, Vector3 b, Vector3 c) noexcept {
    const Vector3 n = Vector3::Normalize(Vector3::Cross(b - a, c - a));
    return {n, -Vector3::Dot(n, a)};
}

}  // namespace Engine
