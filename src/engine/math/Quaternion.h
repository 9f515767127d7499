#pragma once
// Rotations as quaternions (x, y, z, w). Angles are in degrees.

#include "engine/math/Fwd.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Plain aggregate. Quaternion{} is all zero, not the identity: rotating a vector by it leaves the vector as it
/// is (the matrix form), but Normalize turns it into the identity. == and != compare exactly.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Quaternion identity;

    /// The Euler angles (x, y, z) in [0, 360) that Euler() turns back into this rotation. Near x = ±90 the
    /// z angle is 0 and y carries the whole turn about the vertical.
    [[nodiscard]] Vector3 EulerAngles() const noexcept;
    [[nodiscard]] Quaternion Normalized() const noexcept;

    /// Rotation applying z, then x, then y (degrees): qy * qx * qz.
    [[nodiscard]] static Quaternion Euler(float x, float y, float z) noexcept;
    [[nodiscard]] static Quaternion Euler(Vector3 euler) noexcept;
    /// angle degrees about axis (normalised here); identity for a zero axis.
    [[nodiscard]] static Quaternion AngleAxis(float angle, Vector3 axis) noexcept;
    /// The rotation whose z axis is forward and whose y axis lies in the plane of forward and up. Zero or NaN
    /// forward gives the identity; up parallel to forward gives FromToRotation(Vector3::forward, forward).
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up) noexcept;
    /// The shortest arc turning from onto to. Opposite vectors: 180 degrees about a perpendicular axis.
    /// A zero or NaN vector gives the identity.
    [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to) noexcept;
    /// Spherical interpolation the short way round, t clamped to [0,1], result normalised.
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t) noexcept;
    [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
    /// Component interpolation the short way round, t clamped to [0,1], result normalised.
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t) noexcept;
    [[nodiscard]] static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
    /// The conjugate divided by the squared norm; the zero quaternion stays zero.
    [[nodiscard]] static Quaternion Inverse(Quaternion q) noexcept;
    [[nodiscard]] static constexpr float Dot(Quaternion a, Quaternion b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two unit rotations, in [0, 180].
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b) noexcept;
    /// Turns from toward to by at most maxDegreesDelta, landing exactly on to.
    [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept;
    /// q scaled to unit length; the identity when |q| <= 1e-5 or NaN.
    [[nodiscard]] static Quaternion Normalize(Quaternion q) noexcept;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

/// a * b applies b first, then a.
[[nodiscard]] constexpr Quaternion operator*(Quaternion a, Quaternion b) noexcept {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) noexcept { return a = a * b; }
/// Rotates v by the rotation matrix of q, without normalising q. Inline: tube and transform loops call it per vertex.
[[nodiscard]] constexpr Vector3 operator*(Quaternion q, Vector3 v) noexcept {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}
[[nodiscard]] constexpr bool operator==(Quaternion a, Quaternion b) noexcept {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
[[nodiscard]] constexpr bool operator!=(Quaternion a, Quaternion b) noexcept { return !(a == b); }

}  // namespace Engine
