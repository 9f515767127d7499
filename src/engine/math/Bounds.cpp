/*
 * Edits and queries an axis-aligned box stored as centre and half-size. Edits that think in
 * corners go through SetMinMax, which converts back to the stored form, while the queries derive
 * both corners afresh with Min and Max.
 */
#include "engine/math/Bounds.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Engine {
namespace {

bool IsFinite(Vector3 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Bounds::SetSize(Vector3 size) noexcept { extents = size * 0.5f; }

// Corners (0,0,0) and (4,2,2) give extents (2,1,1) and centre (2,1,1). The corners are not sorted:
// a min above max gives negative extents, and Contains is then false for every point.
void Bounds::SetMinMax(Vector3 min, Vector3 max) noexcept {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

// The current box always stays covered, so growing a default box keeps the origin inside; start
// from a first real point instead.
void Bounds::Encapsulate(Vector3 point) noexcept {
    if (!IsFinite(point)) return;
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) noexcept {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

// A negative amount shrinks the box, with no stop at zero size.
void Bounds::Expand(float amount) noexcept { extents += Vector3{amount, amount, amount} * 0.5f; }

void Bounds::Expand(Vector3 amount) noexcept { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 point) const noexcept {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const noexcept {
    const Vector3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const noexcept {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return {Math::Clamp(point.x, lo.x, hi.x), Math::Clamp(point.y, lo.y, hi.y), Math::Clamp(point.z, lo.z, hi.z)};
}

// Zero for a point inside or on the box, since ClosestPoint then returns the point itself.
float Bounds::SqrDistance(Vector3 point) const noexcept { return (ClosestPoint(point) - point).SqrMagnitude(); }

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) noexcept {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

}  // namespace Engine
