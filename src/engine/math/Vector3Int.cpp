/*
 * Implements the integer vector operations that lean on floats, asserts or helper functions.
 * Conversion to a float vector feeds the length functions, and the rounding functions lead back
 * from floats to ints.
 */
#include "engine/math/Vector3Int.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "engine/math/Math.h"
#include "engine/math/Vector3.h"

namespace Engine {

Vector3Int::operator Vector3() const noexcept {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Returns a reference to the member itself, so assigning through the index changes the vector.
int& Vector3Int::operator[](int i) {
    TAVRO_ASSERT(i >= 0 && i < 3, "Vector3Int index out of range");
    return i == 0 ? x : (i == 1 ? y : z);
}

int Vector3Int::operator[](int i) const {
    TAVRO_ASSERT(i >= 0 && i < 3, "Vector3Int index out of range");
    return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3Int::Magnitude() const noexcept { return static_cast<Vector3>(*this).Magnitude(); }

// The subtraction is done in int first, so the difference on each axis must fit in an int.
float Vector3Int::Distance(Vector3Int a, Vector3Int b) noexcept { return (a - b).Magnitude(); }

// Picks per component, so the result can equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
// 0).
Vector3Int Vector3Int::Min(Vector3Int a, Vector3Int b) noexcept {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3Int Vector3Int::Max(Vector3Int a, Vector3Int b) noexcept {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3Int Vector3Int::Clamp(Vector3Int v, Vector3Int min, Vector3Int max) noexcept {
    return {Math::Clamp(v.x, min.x, max.x), Math::Clamp(v.y, min.y, max.y), Math::Clamp(v.z, min.z, max.z)};
}

Vector3Int Vector3Int::RoundToInt(Vector3 v) noexcept {
    return {Math::RoundToInt(v.x), Math::RoundToInt(v.y), Math::RoundToInt(v.z)};
}

// Unlike integer division, this goes down for negatives: -1.5 becomes -2, while -3 / 2 gives -1.
Vector3Int Vector3Int::FloorToInt(Vector3 v) noexcept {
    return {Math::FloorToInt(v.x), Math::FloorToInt(v.y), Math::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(Vector3 v) noexcept {
    return {Math::CeilToInt(v.x), Math::CeilToInt(v.y), Math::CeilToInt(v.z)};
}

}  // namespace Engine
