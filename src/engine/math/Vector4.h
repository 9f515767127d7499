/*
 * Defines a four-float vector as a value type with constexpr arithmetic on separate components.
 * The free operators return new vectors, and the compound forms reuse them and assign the result
 * back. Length, normalising and interpolation are built from the same operators, with w treated
 * like the other three components throughout.
 */
#pragma once
// A 4D vector of 32-bit floats (homogeneous points, shader parameters).

#include "engine/math/Fwd.h"

namespace Engine {

/// Plain aggregate; Vector4{} is zero. == and != compare exactly.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Declared here and defined after the struct, since a constexpr member of the struct's own
    // type needs the complete type.
    static const Vector4 zero;
    static const Vector4 one;

    /// Drops w.
    operator Vector3() const noexcept;  // NOLINT(google-explicit-constructor)
    /// Drops z and w.
    operator Vector2() const noexcept;  // NOLINT(google-explicit-constructor)

    /// Component by index 0..3; asserts on any other index.
    [[nodiscard]] float& operator[](int i);
    [[nodiscard]] float operator[](int i) const;

    [[nodiscard]] float Magnitude() const noexcept;
    // Needs no square root, so it is the cheaper choice for comparing lengths. w counts as well:
    // (0, 0, 0, 1) has length 1.
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y + z * z + w * w; }
    [[nodiscard]] Vector4 Normalized() const noexcept;

    [[nodiscard]] static constexpr float Dot(Vector4 a, Vector4 b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// v/|v| when |v| > 1e-5, else zero.
    [[nodiscard]] static Vector4 Normalize(Vector4 v) noexcept;
    // t is limited to 0..1 first, so the result stays between a and b.
    [[nodiscard]] static Vector4 Lerp(Vector4 a, Vector4 b, float t) noexcept;
    // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
    [[nodiscard]] static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept;
    [[nodiscard]] static constexpr Vector4 Scale(Vector4 a, Vector4 b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

[[nodiscard]] constexpr Vector4 operator+(Vector4 a, Vector4 b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
[[nodiscard]] constexpr Vector4 operator-(Vector4 a, Vector4 b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
[[nodiscard]] constexpr Vector4 operator-(Vector4 a) noexcept { return {-a.x, -a.y, -a.z, -a.w}; }
[[nodiscard]] constexpr Vector4 operator*(Vector4 a, float d) noexcept { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
[[nodiscard]] constexpr Vector4 operator*(float d, Vector4 a) noexcept { return a * d; }
// Divides each component directly instead of multiplying by 1 / d, which would round twice.
[[nodiscard]] constexpr Vector4 operator/(Vector4 a, float d) noexcept { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
constexpr Vector4& operator+=(Vector4& a, Vector4 b) noexcept { return a = a + b; }
constexpr Vector4& operator-=(Vector4& a, Vector4 b) noexcept { return a = a - b; }
constexpr Vector4& operator*=(Vector4& a, float d) noexcept { return a = a * d; }
constexpr Vector4& operator/=(Vector4& a, float d) noexcept { return a = a / d; }
// By float rules 0 equals -0, and a vector holding a NaN is not equal even to itself.
[[nodiscard]] constexpr bool operator==(Vector4 a, Vector4 b) noexcept {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
[[nodiscard]] constexpr bool operator!=(Vector4 a, Vector4 b) noexcept { return !(a == b); }

}  // namespace Engine
