#pragma once
// A 2D vector of 32-bit floats (screen and UI positions, x right, y up).

#include "engine/math/Fwd.h"

namespace Engine {

/// Plain aggregate; Vector2{} is zero. == and != compare exactly (use Math::Approximately for tolerance).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    /// Adds z = 0.
    operator Vector3() const noexcept;  // NOLINT(google-explicit-constructor)
    /// Adds z = w = 0.
    operator Vector4() const noexcept;  // NOLINT(google-explicit-constructor)

    /// Component by index 0..1; asserts on any other index.
    [[nodiscard]] float& operator[](int i);
    [[nodiscard]] float operator[](int i) const;

    [[nodiscard]] float Magnitude() const noexcept;
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y; }
    /// This vector scaled to length 1, or zero when its length is at most 1e-5 (or NaN).
    [[nodiscard]] Vector2 Normalized() const noexcept;

    [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) noexcept { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static Vector2 Normalize(Vector2 v) noexcept;
    [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t) noexcept;
    [[nodiscard]] static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept;
    [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept;
    /// As Vector3::SmoothDamp.
    [[nodiscard]] static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                                            float maxSpeed, float deltaTime) noexcept;
    /// Unsigned angle in degrees in [0, 180]; 0 when either vector is (nearly) zero.
    [[nodiscard]] static float Angle(Vector2 from, Vector2 to) noexcept;
    /// Angle in degrees, positive counter-clockwise.
    [[nodiscard]] static float SignedAngle(Vector2 from, Vector2 to) noexcept;
    /// v turned 90 degrees counter-clockwise.
    [[nodiscard]] static constexpr Vector2 Perpendicular(Vector2 v) noexcept { return {-v.y, v.x}; }
    [[nodiscard]] static Vector2 Reflect(Vector2 direction, Vector2 normal) noexcept;
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }
    [[nodiscard]] static Vector2 Min(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static Vector2 Max(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static Vector2 ClampMagnitude(Vector2 v, float maxLength) noexcept;
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

[[nodiscard]] constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept { return {a.x + b.x, a.y + b.y}; }
[[nodiscard]] constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept { return {a.x - b.x, a.y - b.y}; }
[[nodiscard]] constexpr Vector2 operator-(Vector2 a) noexcept { return {-a.x, -a.y}; }
/// Component-wise product.
[[nodiscard]] constexpr Vector2 operator*(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }
[[nodiscard]] constexpr Vector2 operator*(Vector2 a, float d) noexcept { return {a.x * d, a.y * d}; }
[[nodiscard]] constexpr Vector2 operator*(float d, Vector2 a) noexcept { return {a.x * d, a.y * d}; }
/// Component-wise quotient.
[[nodiscard]] constexpr Vector2 operator/(Vector2 a, Vector2 b) noexcept { return {a.x / b.x, a.y / b.y}; }
[[nodiscard]] constexpr Vector2 operator/(Vector2 a, float d) noexcept { return {a.x / d, a.y / d}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) noexcept { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) noexcept { return a = a - b; }
constexpr Vector2& operator*=(Vector2& a, float d) noexcept { return a = a * d; }
constexpr Vector2& operator/=(Vector2& a, float d) noexcept { return a = a / d; }
[[nodiscard]] constexpr bool operator==(Vector2 a, Vector2 b) noexcept { return a.x == b.x && a.y == b.y; }
[[nodiscard]] constexpr bool operator!=(Vector2 a, Vector2 b) noexcept { return !(a == b); }

}  // namespace Engine
