/*
 * Provides exact integer arithmetic on x and y pairs, mostly inline and usable in constant
 * expressions. Operators return new values and the compound forms assign that result back.
 * Conversion to Vector2 is implicit, but coming back from floats requires naming a rounding mode.
 * Sums and products are plain int operations, so callers must keep results within int range.
 */
#pragma once
// A 2D vector of ints (grid cells, pixel sizes).

#include "engine/math/Fwd.h"

namespace Engine {

/// Plain aggregate; Vector2Int{} is zero.
struct Vector2Int {
    int x = 0;
    int y = 0;

    // Only declared here because the struct is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    operator Vector2() const noexcept;  // NOLINT(google-explicit-constructor): exact for |values| < 2^24

    /// Component by index 0..1; asserts on any other index.
    [[nodiscard]] int& operator[](int i);
    [[nodiscard]] int operator[](int i) const;

    // Computed in float, so it accepts larger components than SqrMagnitude.
    [[nodiscard]] float Magnitude() const noexcept;
    // Exact, which suits comparing distances without a root, but the sum must fit in int: with
    // 32-bit ints, components of 32767 each still fit and 32768 each do not.
    [[nodiscard]] constexpr int SqrMagnitude() const noexcept { return x * x + y * y; }

    [[nodiscard]] static float Distance(Vector2Int a, Vector2Int b) noexcept;
    [[nodiscard]] static Vector2Int Min(Vector2Int a, Vector2Int b) noexcept;
    [[nodiscard]] static Vector2Int Max(Vector2Int a, Vector2Int b) noexcept;
    // Gives the same result as the component-wise operator*.
    [[nodiscard]] static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) noexcept {
        return {a.x * b.x, a.y * b.y};
    }
    /// Each component clamped to [min, max].
    [[nodiscard]] static Vector2Int Clamp(Vector2Int v, Vector2Int min, Vector2Int max) noexcept;
    /// Rounds each component to the nearest int, ties to even.
    [[nodiscard]] static Vector2Int RoundToInt(Vector2 v) noexcept;
    // Differs from a plain cast for negative values: -1.5 floors to -2, while a cast gives -1.
    [[nodiscard]] static Vector2Int FloorToInt(Vector2 v) noexcept;
    [[nodiscard]] static Vector2Int CeilToInt(Vector2 v) noexcept;
};

// Being inline, these definitions can sit in a header included by many sources and still name one
// object each.
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

[[nodiscard]] constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) noexcept { return {a.x + b.x, a.y + b.y}; }
[[nodiscard]] constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) noexcept { return {a.x - b.x, a.y - b.y}; }
[[nodiscard]] constexpr Vector2Int operator-(Vector2Int a) noexcept { return {-a.x, -a.y}; }
[[nodiscard]] constexpr Vector2Int operator*(Vector2Int a, int d) noexcept { return {a.x * d, a.y * d}; }
[[nodiscard]] constexpr Vector2Int operator*(int d, Vector2Int a) noexcept { return {a.x * d, a.y * d}; }
// Component-wise, not a dot product: (2, 3) * (4, 5) is (8, 15).
[[nodiscard]] constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) noexcept { return {a.x * b.x, a.y * b.y}; }
/// Integer division, truncating toward zero.
[[nodiscard]] constexpr Vector2Int operator/(Vector2Int a, int d) noexcept { return {a.x / d, a.y / d}; }
// Returns the left operand by reference, so assignments can be chained.
constexpr Vector2Int& operator+=(Vector2Int& a, Vector2Int b) noexcept { return a = a + b; }
constexpr Vector2Int& operator-=(Vector2Int& a, Vector2Int b) noexcept { return a = a - b; }
// Integer comparison is exact, so no tolerance is needed as with the float vectors.
[[nodiscard]] constexpr bool operator==(Vector2Int a, Vector2Int b) noexcept { return a.x == b.x && a.y == b.y; }
[[nodiscard]] constexpr bool operator!=(Vector2Int a, Vector2Int b) noexcept { return !(a == b); }

}  // namespace Engine
