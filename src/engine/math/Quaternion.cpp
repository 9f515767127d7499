#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Engine {
namespace {

// Angle in degrees wrapped into [0, 360); Repeat alone can round a tiny negative angle up to 360.
float WrapDegrees(float degrees) noexcept {
    const float wrapped = Math::Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Rotation matrix with orthonormal columns xAxis, yAxis, zAxis to quaternion.
Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) noexcept {
    const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Branch on the largest diagonal term so the square root never sees a small, cancelled value.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Vector3 Quaternion::EulerAngles() const noexcept {
    const Quaternion q = Normalize(*this);
    // Entries of the rotation matrix Ry * Rx * Rz that identify the three angles.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // |cos x| from the two entries it scales; atan2 keeps x accurate near ±90 where asin would not.
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float ex = std::atan2(-m12, cosX);
    float ey, ez;
    // Below about sqrt(float epsilon) the y and z angles read from entries scaled by cos x lose more than
    // setting z to zero costs.
    if (cosX > 3e-4f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; give it all to y.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Math::Rad2Deg), WrapDegrees(ey * Math::Rad2Deg), WrapDegrees(ez * Math::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const noexcept { return Normalize(*this); }

Quaternion Quaternion::Euler(float x, float y, float z) noexcept {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::Euler(Vector3 euler) noexcept { return Euler(euler.x, euler.y, euler.z); }

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) noexcept {
    const Vector3 n = Vector3::Normalize(axis);
    if (n == Vector3::zero) return identity;
    const float half = angle * Math::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) noexcept {
    const Vector3 zAxis = Vector3::Normalize(forward);
    if (zAxis == Vector3::zero) return identity;
    const Vector3 xAxis = Vector3::Normalize(Vector3::Cross(up, zAxis));
    if (xAxis == Vector3::zero) return FromToRotation(Vector3::forward, zAxis);
    return FromBasis(xAxis, Vector3::Cross(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) noexcept {
    const Vector3 a = Vector3::Normalize(from);
    const Vector3 b = Vector3::Normalize(to);
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float dot = Vector3::Dot(a, b);
    if (dot < -1.0f + 1e-6f) {
        const Vector3 other = std::fabs(a.x) < 0.9f ? Vector3::right : Vector3::up;
        const Vector3 axis = Vector3::Normalize(Vector3::Cross(a, other));
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a × b, 1 + a·b) normalised is the rotation by the full angle.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) noexcept {
    return SlerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    if (dot > 0.9995f) {
        // Nearly equal: the sine ratio loses precision; a normalised lerp is indistinguishable.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(dot);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) noexcept {
    return LerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Inverse(Quaternion q) noexcept {
    const float norm = Dot(q, q);
    if (norm == 0.0f) return q;
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) noexcept {
    const float dot = Math::Min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - 1e-6f) return 0.0f;
    return std::acos(dot) * 2.0f * Math::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(Quaternion q) noexcept {
    const float length = std::sqrt(Dot(q, q));
    if (!(length > Math::NormalizeThreshold)) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace Engine
