#pragma once
// Ray-plane intersection and the quarter turn of a 2D vector.

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tavro::Core {

class VectorMath {
public:
    VectorMath() = delete;

    /// The point where the ray's line meets the plane, also behind the ray's origin. A ray parallel to the plane
    /// (|dot(direction, normal)| below 8 times the smallest positive float) gives its own origin.
    [[nodiscard]] static Engine::Vector3 RayPointOnPlane(const Engine::Ray& ray, const Engine::Plane& plane);

    /// (v.y, -v.x): v turned a quarter turn clockwise.
    [[nodiscard]] static Engine::Vector2 Rotate90(Engine::Vector2 v) noexcept { return {v.y, -v.x}; }
};

}  // namespace Tavro::Core
