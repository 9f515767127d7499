/*
 * Implements the vector operations that need square roots, trigonometry or the Math helpers. The
 * member forms and the clamped Lerp forward to static functions, and SmoothDamp runs the Vector3
 * version in the z = 0 plane. Nothing is kept between calls; the damping velocity belongs to the
 * caller.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "base/Assert.h"
#include "engine/math/Math.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

Vector2::operator Vector3() const noexcept { return {x, y, 0.0f}; }
Vector2::operator Vector4() const noexcept { return {x, y, 0.0f, 0.0f}; }

float& Vector2::operator[](int i) {
    TAVRO_ASSERT(i >= 0 && i < 2, "Vector2 index out of range");
    return i == 0 ? x : y;
}

float Vector2::operator[](int i) const {
    TAVRO_ASSERT(i >= 0 && i < 2, "Vector2 index out of range");
    return i == 0 ? x : y;
}

float Vector2::Magnitude() const noexcept { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const noexcept { return Normalize(*this); }

float Vector2::Distance(Vector2 a, Vector2 b) noexcept { return (a - b).Magnitude(); }

Vector2 Vector2::Normalize(Vector2 v) noexcept {
    const float length = v.Magnitude();
    // A NaN length fails this comparison as well and so yields zero.
    if (length > Math::NormalizeThreshold) return v / length;
    return zero;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) noexcept { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Equal points return early to avoid dividing zero by zero below. The sign test matters
    // because squaring hides it: at distance 3, a delta of -5 would otherwise count as arrival
    // instead of moving 5 away from target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) noexcept {
    // With z zero in position, target and velocity, the spring never leaves the plane, so dropping
    // z afterwards loses nothing.
    Vector3 velocity3{velocity.x, velocity.y, 0.0f};
    const Vector3 result = Vector3::SmoothDamp({current.x, current.y, 0.0f}, {target.x, target.y, 0.0f}, velocity3,
                                               smoothTime, maxSpeed, deltaTime);
    // Copied back because the next step continues from this velocity.
    velocity = {velocity3.x, velocity3.y};
    return {result.x, result.y};
}

float Vector2::Angle(Vector2 from, Vector2 to) noexcept {
    // One root of the product gives both lengths multiplied together.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (!(denominator > 1e-15f)) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
    const float dot = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Math::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) noexcept {
    // The sign comes from the z component of the 3D cross product: from right to up it is 1 * 1 -
    // 0 * 0 = 1, giving +90.
    return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
}

// Mirrors correctly only for a unit normal: (1, -1) against up has dot -1 and becomes (1, 1).
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) noexcept {
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) noexcept { return {Math::Min(a.x, b.x), Math::Min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) noexcept { return {Math::Max(a.x, b.x), Math::Max(a.y, b.y)}; }

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) noexcept {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrLength));
    return v;
}

}  // namespace Engine
