#pragma once
// An axis-aligned 3D box given by its centre and half-size.

#include "engine/math/Fwd.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Plain aggregate; Bounds{} is the empty box at the origin. Extents are half the size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    [[nodiscard]] constexpr Vector3 Size() const noexcept { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 Min() const noexcept { return center - extents; }
    [[nodiscard]] constexpr Vector3 Max() const noexcept { return center + extents; }

    void SetSize(Vector3 size) noexcept;
    void SetMinMax(Vector3 min, Vector3 max) noexcept;
    /// Grows the box to hold point. A point with a NaN or infinite coordinate is ignored, so one bad vertex
    /// cannot poison a mesh's bounds.
    void Encapsulate(Vector3 point) noexcept;
    /// Grows the box to hold other (its two corners, with the same NaN rule).
    void Encapsulate(const Bounds& other) noexcept;
    /// Grows the size by amount on every axis (half of it on each side).
    void Expand(float amount) noexcept;
    void Expand(Vector3 amount) noexcept;

    /// Closed box test: points on the faces are inside.
    [[nodiscard]] bool Contains(Vector3 point) const noexcept;
    /// Closed boxes: touching faces intersect.
    [[nodiscard]] bool Intersects(const Bounds& other) const noexcept;
    /// The point of the box nearest to point (point itself when inside).
    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const noexcept;
    [[nodiscard]] float SqrDistance(Vector3 point) const noexcept;

    [[nodiscard]] static Bounds FromMinMax(Vector3 min, Vector3 max) noexcept;
};

[[nodiscard]] constexpr bool operator==(const Bounds& a, const Bounds& b) noexcept {
    return a.center == b.center && a.extents == b.extents;
}
[[nodiscard]] constexpr bool operator!=(const Bounds& a, const Bounds& b) noexcept { return !(a == b); }

}  // namespace Engine
