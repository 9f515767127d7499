#pragma once
// A 3D vector of 32-bit floats. x right, y up, z forward.

#include "engine/math/Fwd.h"

#include <limits>

namespace Engine {

/// Plain aggregate; Vector3{} is zero. == and != compare exactly (use Math::Approximately for tolerance).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    /// Drops z.
    operator Vector2() const noexcept;  // NOLINT(google-explicit-constructor): used like the other value types
    /// Adds w = 0.
    operator Vector4() const noexcept;  // NOLINT(google-explicit-constructor)

    /// Component by index 0..2; asserts on any other index.
    [[nodiscard]] float& operator[](int i);
    [[nodiscard]] float operator[](int i) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y + z * z; }
    /// This vector scaled to length 1, or zero when its length is at most 1e-5 (or NaN).
    [[nodiscard]] Vector3 Normalized() const noexcept;

    [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) noexcept {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static Vector3 Normalize(Vector3 v) noexcept;
    /// a + (b-a)*t with t clamped to [0,1].
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) noexcept;
    [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept;
    /// Spherical interpolation of direction and linear of length, t clamped.
    [[nodiscard]] static Vector3 Slerp(Vector3 a, Vector3 b, float t) noexcept;
    /// Moves current toward target by at most maxDistanceDelta, landing exactly on target.
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept;
    /// Critically damped spring toward target; updates velocity. Never overshoots target; the step is limited
    /// to maxSpeed * smoothTime. deltaTime <= 0 returns current and leaves velocity as it was.
    [[nodiscard]] static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                            float maxSpeed, float deltaTime) noexcept;
    /// Projection of v onto the line along onNormal; zero when onNormal is (nearly) zero.
    [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal) noexcept;
    [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept;
    [[nodiscard]] static Vector3 Reflect(Vector3 direction, Vector3 normal) noexcept;
    /// Unsigned angle in degrees in [0, 180]; 0 when either vector is (nearly) zero.
    [[nodiscard]] static float Angle(Vector3 from, Vector3 to) noexcept;
    /// Angle(from, to) with the sign of Dot(axis, Cross(from, to)); positive when that is zero.
    [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept;
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static Vector3 Min(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static Vector3 Max(Vector3 a, Vector3 b) noexcept;
    /// v shortened to maxLength if it is longer.
    [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength) noexcept;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

[[nodiscard]] constexpr Vector3 operator+(Vector3 a, Vector3 b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
[[nodiscard]] constexpr Vector3 operator-(Vector3 a, Vector3 b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
[[nodiscard]] constexpr Vector3 operator-(Vector3 a) noexcept { return {-a.x, -a.y, -a.z}; }
[[nodiscard]] constexpr Vector3 operator*(Vector3 a, float d) noexcept { return {a.x * d, a.y * d, a.z * d}; }
[[nodiscard]] constexpr Vector3 operator*(float d, Vector3 a) noexcept { return {a.x * d, a.y * d, a.z * d}; }
[[nodiscard]] constexpr Vector3 operator/(Vector3 a, float d) noexcept { return {a.x / d, a.y / d, a.z / d}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) noexcept { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) noexcept { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float d) noexcept { return a = a * d; }
constexpr Vector3& operator/=(Vector3& a, float d) noexcept { return a = a / d; }
[[nodiscard]] constexpr bool operator==(Vector3 a, Vector3 b) noexcept {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
[[nodiscard]] constexpr bool operator!=(Vector3 a, Vector3 b) noexcept { return !(a == b); }

}  // namespace Engine
