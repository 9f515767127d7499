/*
 * Defines an integer vector as a value type whose arithmetic is constexpr and works on one
 * component at a time. The operators are free functions that take copies and return new vectors;
 * the compound forms are built on them and write back through a reference. Arithmetic stays in
 * int, so results must fit in one, while lengths and distances are returned as floats.
 */
#pragma once
// A 3D vector of ints (grid cells of the cube levels).

#include "engine/math/Fwd.h"

namespace Engine {

/// Plain aggregate; Vector3Int{} is zero.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    // These can only be declared here, because the struct is still incomplete inside its own body;
    // the constexpr definitions follow below it.
    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    // Beyond that range neighbouring ints can share a float: 16777217 converts to 16777216.
    operator Vector3() const noexcept;  // NOLINT(google-explicit-constructor): exact for |values| < 2^24

    /// Component by index 0..2; asserts on any other index.
    [[nodiscard]] int& operator[](int i);
    [[nodiscard]] int operator[](int i) const;

    // Measured on the float copy, so the squares are not formed in int as they are in
    // SqrMagnitude.
    [[nodiscard]] float Magnitude() const noexcept;
    // The whole sum must fit in an int. A single component can reach 46340, whose square is
    // 2147395600; 46341 squared is already too large.
    [[nodiscard]] constexpr int SqrMagnitude() const noexcept { return x * x + y * y + z * z; }

    [[nodiscard]] static float Distance(Vector3Int a, Vector3Int b) noexcept;
    [[nodiscard]] static Vector3Int Min(Vector3Int a, Vector3Int b) noexcept;
    [[nodiscard]] static Vector3Int Max(Vector3Int a, Vector3Int b) noexcept;
    [[nodiscard]] static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Each component clamped to [min, max].
    [[nodiscard]] static Vector3Int Clamp(Vector3Int v, Vector3Int min, Vector3Int max) noexcept;
    /// Rounds each component to the nearest int, ties to even.
    [[nodiscard]] static Vector3Int RoundToInt(Vector3 v) noexcept;
    [[nodiscard]] static Vector3Int FloorToInt(Vector3 v) noexcept;
    [[nodiscard]] static Vector3Int CeilToInt(Vector3 v) noexcept;
};

// Being inline, these definitions can sit in a header included by many source files and still name
// one object each.
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

[[nodiscard]] constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// The lowest int has no positive counterpart, so no component may hold it.
[[nodiscard]] constexpr Vector3Int operator-(Vector3Int a) noexcept { return {-a.x, -a.y, -a.z}; }
[[nodiscard]] constexpr Vector3Int operator*(Vector3Int a, int d) noexcept { return {a.x * d, a.y * d, a.z * d}; }
[[nodiscard]] constexpr Vector3Int operator*(int d, Vector3Int a) noexcept { return {a.x * d, a.y * d, a.z * d}; }
/// Integer division, truncating toward zero.
[[nodiscard]] constexpr Vector3Int operator/(Vector3Int a, int d) noexcept { return {a.x / d, a.y / d, a.z / d}; }
// Returns the left operand by reference, so the result can be used in a longer expression.
constexpr Vector3Int& operator+=(Vector3Int& a, Vector3Int b) noexcept { return a = a + b; }
constexpr Vector3Int& operator-=(Vector3Int& a, Vector3Int b) noexcept { return a = a - b; }
[[nodiscard]] constexpr bool operator==(Vector3Int a, Vector3Int b) noexcept {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
[[nodiscard]] constexpr bool operator!=(Vector3Int a, Vector3Int b) noexcept { return !(a == b); }

}  // namespace Engine
