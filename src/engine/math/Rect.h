#pragma once
// An axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size.

#include "engine/math/Fwd.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Plain aggregate; Rect{} is empty at the origin. A negative width or height is kept as given (XMax < XMin);
/// Contains and Overlaps treat such a rect as empty unless allowInverse.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr float XMin() const noexcept { return x; }
    [[nodiscard]] constexpr float YMin() const noexcept { return y; }
    [[nodiscard]] constexpr float XMax() const noexcept { return x + width; }
    [[nodiscard]] constexpr float YMax() const noexcept { return y + height; }
    [[nodiscard]] constexpr Vector2 Position() const noexcept { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Size() const noexcept { return {width, height}; }
    [[nodiscard]] constexpr Vector2 Center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr Vector2 Min() const noexcept { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Max() const noexcept { return {x + width, y + height}; }

    /// Moves the rectangle so that its centre is c, keeping the size.
    void SetCenter(Vector2 c) noexcept;
    /// Moves the minimum corner, keeping the maximum corner (the size changes).
    void SetMin(Vector2 min) noexcept;
    /// Moves the maximum corner, keeping the minimum corner.
    void SetMax(Vector2 max) noexcept;

    /// Min inclusive, max exclusive. With allowInverse a negative size counts as its mirror.
    [[nodiscard]] bool Contains(Vector2 point, bool allowInverse = false) const noexcept;
    /// True when the interiors intersect (touching edges do not overlap).
    [[nodiscard]] bool Overlaps(const Rect& other, bool allowInverse = false) const noexcept;

    [[nodiscard]] static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) noexcept;
    /// Where point lies in the rectangle, 0..1 per axis, clamped.
    [[nodiscard]] static Vector2 PointToNormalized(const Rect& rect, Vector2 point) noexcept;
    [[nodiscard]] static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized) noexcept;
};

[[nodiscard]] constexpr bool operator==(const Rect& a, const Rect& b) noexcept {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
[[nodiscard]] constexpr bool operator!=(const Rect& a, const Rect& b) noexcept { return !(a == b); }

}  // namespace Engine
