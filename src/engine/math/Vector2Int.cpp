/*
 * Connects integer vectors with the float world: lengths and the Vector2 conversion go out to
 * float, while the rounding functions come back in. Each function works per component and builds a
 * new value; only the mutable index operator exposes storage.
 */
#include "engine/math/Vector2Int.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

namespace Engine {

Vector2Int::operator Vector2() const noexcept { return {static_cast<float>(x), static_cast<float>(y)}; }

int& Vector2Int::operator[](int i) {
    TAVRO_ASSERT(i >= 0 && i < 2, "Vector2Int index out of range");
    return i == 0 ? x : y;
}

int Vector2Int::operator[](int i) const {
    TAVRO_ASSERT(i >= 0 && i < 2, "Vector2Int index out of range");
    return i == 0 ? x : y;
}

float Vector2Int::Magnitude() const noexcept {
    // Each component becomes float before squaring, so 50000 gives about 2.5e9, which a 32-bit int
    // cannot hold. Large lengths are therefore approximate rather than overflowing.
    return std::sqrt(static_cast<float>(x) * static_cast<float>(x) + static_cast<float>(y) * static_cast<float>(y));
}

// The subtraction is still done in int, so the component differences must fit in one.
float Vector2Int::Distance(Vector2Int a, Vector2Int b) noexcept { return (a - b).Magnitude(); }
Vector2Int Vector2Int::Min(Vector2Int a, Vector2Int b) noexcept { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2Int Vector2Int::Max(Vector2Int a, Vector2Int b) noexcept { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// Expects min to be no greater than max on each axis.
Vector2Int Vector2Int::Clamp(Vector2Int v, Vector2Int min, Vector2Int max) noexcept {
    return {Math::Clamp(v.x, min.x, max.x), Math::Clamp(v.y, min.y, max.y)};
}

Vector2Int Vector2Int::RoundToInt(Vector2 v) noexcept { return {Math::RoundToInt(v.x), Math::RoundToInt(v.y)}; }
Vector2Int Vector2Int::FloorToInt(Vector2 v) noexcept { return {Math::FloorToInt(v.x), Math::FloorToInt(v.y)}; }
Vector2Int Vector2Int::CeilToInt(Vector2 v) noexcept { return {Math::CeilToInt(v.x), Math::CeilToInt(v.y)}; }

}  // namespace Engine
