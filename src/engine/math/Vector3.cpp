/*
 * Implements the 3D vector operations, from lengths and projections to interpolation and damped
 * motion. Normalize sets the rule for vectors too short to have a direction, returning zero, and
 * Slerp tests for that zero before turning. Project and Angle apply their own thresholds instead.
 * The functions are stateless except that SmoothDamp reads and updates the caller's velocity,
 * which must be passed back in on the next step.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "base/Assert.h"
#include "engine/math/Math.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

Vector3::operator Vector2() const noexcept { return {x, y}; }
// With w zero the result acts as a direction: a 4x4 matrix's translation does not affect it.
Vector3::operator Vector4() const noexcept { return {x, y, z, 0.0f}; }

float& Vector3::operator[](int i) {
    TAVRO_ASSERT(i >= 0 && i < 3, "Vector3 index out of range");
    return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::operator[](int i) const {
    TAVRO_ASSERT(i >= 0 && i < 3, "Vector3 index out of range");
    return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::Magnitude() const noexcept { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const noexcept { return Normalize(*this); }

float Vector3::Distance(Vector3 a, Vector3 b) noexcept { return (a - b).Magnitude(); }

Vector3 Vector3::Normalize(Vector3 v) noexcept {
    const float length = v.Magnitude();
    // Written so that NaN lengths fail the test too.
    if (length > Math::NormalizeThreshold) return v / length;
    return zero;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) noexcept { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Splits each input into length and direction, then turns a's direction toward b's. From (1, 0, 0)
// to (0, 3, 0) at t 0.5 the length is 2 and the turn 45 degrees, giving about (1.41, 1.41, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) noexcept {
    t = Math::Clamp01(t);
    const float la = a.Magnitude();
    const float lb = b.Magnitude();
    const Vector3 na = Normalize(a);
    const Vector3 nb = Normalize(b);
    const float length = la + (lb - la) * t;
    // A zero vector has no direction to turn from or to, so a straight blend is used.
    if (na == zero || nb == zero) return LerpUnclamped(a, b, t);
    const float dot = Math::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // Removing the part of nb along na leaves the direction of the turn, at right angles to na.
    Vector3 ortho = nb - na * dot;
    if (ortho.SqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular will do; equal directions: nothing to turn.
        if (dot > 0.0f) return na * length;
        // Picks an axis that is not nearly parallel to na, since that cross product would vanish.
        // From forward to back this gives up, so the path passes overhead.
        ortho = Cross(na, std::fabs(na.x) < 0.9f ? right : up);
    }
    ortho = Normalize(ortho);
    return (na * std::cos(theta) + ortho * std::sin(theta)) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // A negative delta must not pass the squared test; it moves current away from target instead.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) noexcept {
    if (deltaTime <= 0.0f) return current;
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Math::Max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 0.2 and deltaTime 0.1 give x = 1 and k
    // of about 0.368.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Saved because target is moved closer below when the distance is clamped, while the overshoot
    // test needs the real one.
    const Vector3 goal = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    Vector3 output = target + (change + temp) * k;
    // Past the goal along the original approach direction: stop on it.
    if (Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        // Output already equals goal here, so this sets the velocity to zero and the next step
        // starts at rest.
        velocity = (output - goal) / deltaTime;
    }
    return output;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) noexcept {
    const float sqrLength = onNormal.SqrMagnitude();
    // Compares squared length with squared threshold, and is negated so that NaN returns zero too.
    if (!(sqrLength > Math::NormalizeThreshold * Math::NormalizeThreshold)) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 * 2 = 3 along x.
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

// A nearly zero normal projects to zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept { return v - Project(v, planeNormal); }

// The normal must have length 1; a longer one overshoots the mirror image.
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) noexcept {
    return direction - normal * (2.0f * Dot(normal, direction));
}

float Vector3::Angle(Vector3 from, Vector3 to) noexcept {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (!(denominator > 1e-15f)) return 0.0f;
    // Without the clamp, rounding just beyond 1 or -1 would make acos return NaN.
    const float dot = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Math::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept {
    // For opposite vectors the cross product is zero and leaves the sign undecided, so the result
    // is +180 whatever the axis.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) noexcept {
    return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) noexcept {
    return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) noexcept {
    const float sqrLength = v.SqrMagnitude();
    // Comparing squares avoids a root for vectors already short enough, and a zero vector never
    // reaches the division.
    if (sqrLength > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrLength));
    return v;
}

}  // namespace Engine
