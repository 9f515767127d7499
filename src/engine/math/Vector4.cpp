/*
 * Implements the float vector's conversions, checked indexing, length and interpolation.
 * Normalized and Lerp are thin wrappers that pass the work to Normalize and LerpUnclamped.
 */
#include "engine/math/Vector4.h"

#include <cmath>

#include "base/Assert.h"
#include "engine/math/Math.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// There is no division by w: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
Vector4::operator Vector3() const noexcept { return {x, y, z}; }
Vector4::operator Vector2() const noexcept { return {x, y}; }

float& Vector4::operator[](int i) {
    TAVRO_ASSERT(i >= 0 && i < 4, "Vector4 index out of range");
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
}

float Vector4::operator[](int i) const {
    TAVRO_ASSERT(i >= 0 && i < 4, "Vector4 index out of range");
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
}

float Vector4::Magnitude() const noexcept { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const noexcept { return Normalize(*this); }

Vector4 Vector4::Normalize(Vector4 v) noexcept {
    const float length = v.Magnitude();
    // A NaN length fails this comparison too and yields zero. For (3, 0, 4, 0) the length is 5 and
    // the result (0.6, 0, 0.8, 0).
    if (length > Math::NormalizeThreshold) return v / length;
    return zero;
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) noexcept { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept { return a + (b - a) * t; }

}  // namespace Engine
