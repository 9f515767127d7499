/*
 * Solves dot(normal, point) + distance = 0 along the ray for the parameter t.
 */
#include "core/VectorMath.h"

#include <cmath>
#include <limits>

namespace Tavro::Core {

using Engine::Vector3;

Vector3 VectorMath::RayPointOnPlane(const Engine::Ray& ray, const Engine::Plane& plane) {
    constexpr float kParallel = 8.0f * std::numeric_limits<float>::denorm_min();
    float v = Vector3::Dot(ray.direction, plane.normal);
    float t = 0.0f;
    // From (0, 5, 0) along (0, -1, 0) to the plane y = 0: v is -1, t is -5 / -1 = 5.
    if (v != 0.0f && !(std::fabs(v) < kParallel)) t = (-Vector3::Dot(ray.origin, plane.normal) - plane.distance) / v;
    return ray.origin + ray.direction * t;
}

}  // namespace Tavro::Core
