/*
 * Computes rectangles, canvas placement and pointer hits for the UI. The first half is pure
 * arithmetic on values; the second applies it to rect transforms, whose rectangles are derived
 * from anchors up the parent chain. Sync writes the derived position into localPosition and
 * remembers it in a shared table, which lets it notice moves made directly on the transform.
 * Functions that need a world matrix call Sync first, since the matrix would otherwise reflect an
 * outdated position.
 */
#include "engine/ui/RectMath.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/RectTransform.h"

#include "engine/math/Math.h"

namespace Engine {

// The rectangle is relative to the child's pivot, the position to the parent's. In a 200x100
// parent with a centred pivot, a 40x20 child with anchors and pivot at (0, 1) and anchoredPosition
// (10, -10) gets a rectangle starting at (0, -20) and the position (-100, -50) + (0, 100) + (10,
// -10) = (-90, 40).
RectMath::Layout RectMath::LayoutInParent(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                          Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) noexcept {
    const Vector2 parentSize = parentRect.Size();
    const Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
    Layout out;
    out.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.localPosition = parentRect.Min() + parentSize * anchorPoint + anchoredPosition;
    return out;
}

// Clockwise from the bottom-left corner, as seen with x to the right and y up.
std::array<Vector3, 4> RectMath::WorldCorners(const Matrix4x4& localToWorld, const Rect& rect) noexcept {
    return {localToWorld.MultiplyPoint3x4({rect.XMin(), rect.YMin(), 0.0f}),
            localToWorld.MultiplyPoint3x4({rect.XMin(), rect.YMax(), 0.0f}),
            localToWorld.MultiplyPoint3x4({rect.XMax(), rect.YMax(), 0.0f}),
            localToWorld.MultiplyPoint3x4({rect.XMax(), rect.YMin(), 0.0f})};
}

float RectMath::ScaleFactor(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                            float matchWeight) noexcept {
    const float a = screenSize.x / (referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f);
    const float b = screenSize.y / (referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f);
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const double m = Math::Clamp01(matchWeight);
            // Blending logarithms treats doubling and halving as equal and opposite. For a
            // 1600x600 screen and an 800x600 reference, a = 2 and b = 1; a weight of 0.5 gives
            // 2^0.5 = 1.41, where Expand gives 1 and Shrink gives 2.
            const float la = static_cast<float>(std::log2(static_cast<double>(a)));
            const float lb = static_cast<float>(std::log2(static_cast<double>(b)));
            return std::pow(2.0f, static_cast<float>(la + (lb - la) * m));
        }
        case ScreenMatchMode::Expand: return std::fmin(a, b);
        case ScreenMatchMode::Shrink: return std::fmax(a, b);
    }
    // Reached for a mode outside the enum; Canvas::UpdatePlacement treats the 0 as a factor of 1.
    return 0.0f;
}

// The position is the screen's centre, so it suits a rectangle with a centred pivot. scaleFactor
// must not be zero.
RectMath::CanvasPlacement RectMath::OverlayPlacement(Vector2 screenSize, float scaleFactor) noexcept {
    CanvasPlacement p;
    p.position = {screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f};
    p.scale = {scaleFactor, scaleFactor, scaleFactor};
    p.size = screenSize / scaleFactor;
    return p;
}

RectMath::CanvasPlacement RectMath::CameraPlacement(Vector2 screenSize, float scaleFactor, Vector3 cameraPosition,
                                                    Quaternion cameraRotation, float planeDistance,
                                                    bool orthographic, float verticalExtent) noexcept {
    CanvasPlacement p;
    p.rotation = cameraRotation;
    p.position = cameraPosition + cameraRotation * Vector3::forward * planeDistance;
    // verticalExtent is half the view height when orthographic, otherwise the full vertical angle
    // in degrees. At 60 degrees and distance 100 the view is 2 * 100 * 0.577 = 115.5 units high,
    // so a canvas 600 units high is scaled by about 0.19.
    const float worldHeight = orthographic ? 2.0f * verticalExtent
                                           : 2.0f * planeDistance * std::tan(verticalExtent * 0.5f * Math::Deg2Rad);
    p.size = screenSize / scaleFactor;
    const float s = worldHeight / p.size.y;
    p.scale = {s, s, s};
    return p;
}

// Tests the endless plane through the rectangle, not its edges; on failure world is left
// untouched.
bool RectMath::IntersectRectPlane(const Matrix4x4& rectLocalToWorld, const Ray& ray, bool bothDirections,
                                  Vector3& world) noexcept {
    const Vector3 normal = rectLocalToWorld.MultiplyVector(Vector3::forward).Normalized();
    const Vector3 origin = rectLocalToWorld.MultiplyPoint3x4(Vector3::zero);
    const Vector3 dir = ray.direction.Normalized();
    const float denom = Vector3::Dot(normal, dir);
    // Rejects a matrix that gives no usable normal, and a ray so nearly parallel that the division
    // would blow up.
    if (normal == Vector3::zero || std::fabs(denom) < 1e-7f) return false;
    const float t = Vector3::Dot(normal, origin - ray.origin) / denom;
    if (!bothDirections && t < 0.0f) return false;
    world = ray.origin + dir * t;
    return true;
}

// On an overlay world units are pixels, so the pixel is itself the starting point of the line.
Ray RectMath::ScreenLine(Vector2 screenPoint) noexcept {
    return {{screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward};
}

// -- On rect transforms --------------------------------------------------------------------------------------------

namespace {

// The position the layout last wrote into each rect transform, by object slot; the generation tells a reused slot
// from the object that had it.
struct LayoutRecord {
    std::uint32_t generation = 0;
    Vector2 written;
};

std::vector<LayoutRecord>& Records() {
    static std::vector<LayoutRecord> records;
    return records;
}

}  // namespace

// Recurses up to the first parent that is not a rect transform; without such a parent, sizeDelta
// is the whole size. It reads no localPosition, so it needs no Sync beforehand.
Rect RectMath::GetRect(const RectTransform& rect) {
    const auto* parent = dynamic_cast<const RectTransform*>(rect.parent());
    if (!parent) return Rect{-rect.pivot.x * rect.sizeDelta.x, -rect.pivot.y * rect.sizeDelta.y, rect.sizeDelta.x,
                             rect.sizeDelta.y};
    return LayoutInParent(GetRect(*parent), rect.anchorMin, rect.anchorMax, rect.pivot, rect.sizeDelta,
                          rect.anchoredPosition)
        .rect;
}

void RectMath::Sync(RectTransform& rect) {
    auto* parent = dynamic_cast<RectTransform*>(rect.parent());
    if (!parent) return;
    // Ancestors go first, because the child's world matrix builds on their positions.
    Sync(*parent);
    Layout layout = LayoutInParent(GetRect(*parent), rect.anchorMin, rect.anchorMax, rect.pivot, rect.sizeDelta,
                                   rect.anchoredPosition);
    auto& records = Records();
    if (records.size() <= rect.Slot()) records.resize(rect.Slot() + 1);
    // Taken after the parent's Sync and the resize, since either can reallocate the table and
    // leave a reference dangling.
    LayoutRecord& record = records[rect.Slot()];
    const Vector2 current{rect.localPosition.x, rect.localPosition.y};
    // A difference from the last written position means other code moved the transform. If (10, 0)
    // was written and (15, 0) is found, the 5 goes into anchoredPosition and the move survives.
    // Without a record of this generation, the layout's position simply wins.
    if (record.generation == rect.Generation() && current != record.written) {
        const Vector2 moved = current - record.written;
        rect.anchoredPosition += moved;
        // The layout was computed from the old anchoredPosition, so the move is added here as
        // well.
        layout.localPosition += moved;
    }
    rect.localPosition.x = layout.localPosition.x;
    rect.localPosition.y = layout.localPosition.y;
    record = {rect.Generation(), layout.localPosition};
}

// Afterwards the next Sync of a transform has nothing to compare with and overwrites its x and y.
void RectMath::ResetLayoutRecords() noexcept { Records().clear(); }

std::array<Vector3, 4> RectMath::GetWorldCorners(RectTransform& rect) {
    Sync(rect);
    return WorldCorners(rect.localToWorldMatrix(), GetRect(rect));
}

bool RectMath::ScreenToWorldInRect(RectTransform& rect, Vector2 screenPoint, const CameraView* camera,
                                   Vector3& world) {
    Sync(rect);
    const Ray ray = camera ? camera->ScreenRay(screenPoint) : ScreenLine(screenPoint);
    // Without a camera the line counts in both directions, so rectangles at negative z can still
    // be hit.
    return IntersectRectPlane(rect.localToWorldMatrix(), ray, camera == nullptr, world);
}

bool RectMath::ScreenToLocalInRect(RectTransform& rect, Vector2 screenPoint, const CameraView* camera,
                                   Vector2& local) {
    Vector3 world;
    if (!ScreenToWorldInRect(rect, screenPoint, camera, world)) return false;
    // The result is relative to the pivot, the same frame as GetRect, which is what lets
    // ContainsScreenPoint compare the two.
    const Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectMath::ContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const CameraView* camera) {
    Vector2 local;
    return ScreenToLocalInRect(rect, screenPoint, camera, local) && GetRect(rect).Contains(local);
}

}  // namespace Engine
