/*
 * Edits and queries a rectangle stored as corner plus size, so the maximum corner is always
 * derived. The corner setters turn corner positions back into sizes and may leave a negative one.
 * Contains and Overlaps accept such a rectangle only after Ordered has mirrored a copy.
 */
#include "engine/math/Rect.h"

#include "engine/math/Math.h"

namespace Engine {
namespace {

// Flips negative sizes while covering the same area: x 10 with width -4 becomes x 6 with width 4.
Rect Ordered(const Rect& r) noexcept {
    Rect o = r;
    if (o.width < 0.0f) {
        o.x += o.width;
        o.width = -o.width;
    }
    if (o.height < 0.0f) {
        o.y += o.height;
        o.height = -o.height;
    }
    return o;
}

}  // namespace

void Rect::SetCenter(Vector2 c) noexcept {
    x = c.x - width * 0.5f;
    y = c.y - height * 0.5f;
}

void Rect::SetMin(Vector2 min) noexcept {
    // Read before x and y change, because Max() is computed from them. With x 0 and width 10, a
    // new minimum of 4 leaves width 6.
    const Vector2 max = Max();
    x = min.x;
    y = min.y;
    width = max.x - x;
    height = max.y - y;
}

void Rect::SetMax(Vector2 max) noexcept {
    width = max.x - x;
    height = max.y - y;
}

bool Rect::Contains(Vector2 point, bool allowInverse) const noexcept {
    const Rect r = allowInverse ? Ordered(*this) : *this;
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const noexcept {
    const Rect a = allowInverse ? Ordered(*this) : *this;
    const Rect b = allowInverse ? Ordered(other) : other;
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax) noexcept {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) noexcept {
    return {Math::InverseLerp(rect.XMin(), rect.XMax(), point.x), Math::InverseLerp(rect.YMin(), rect.YMax(), point.y)};
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalized) noexcept {
    return {Math::Lerp(rect.XMin(), rect.XMax(), normalized.x), Math::Lerp(rect.YMin(), rect.YMax(), normalized.y)};
}

}  // namespace Engine
