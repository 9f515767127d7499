#pragma once
// Geometry of UI rectangles and canvases: anchored layout, world corners, canvas scale factors and placement,
// and screen points projected onto a rectangle's plane.

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasCamera.h"

namespace Engine {

class RectTransform;

/// How a canvas scaler turns the screen size into a scale factor.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

/// Static helpers; the pure ones take plain values so that they can be used without a scene.
class RectMath {
public:
    /// A rectangle placed inside its parent's rectangle.
    struct Layout {
        /// In the element's own local space, relative to its pivot: (-pivot * size, size).
        Rect rect;
        /// Where the pivot lies in the parent's local space (x, y).
        Vector2 localPosition;
    };

    /// Size = parent size * (anchorMax - anchorMin) + sizeDelta; the pivot sits at the anchors' point
    /// Lerp(anchorMin, anchorMax, pivot) of the parent rectangle, moved by anchoredPosition.
    [[nodiscard]] static Layout LayoutInParent(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                               Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) noexcept;

    /// The corners of rect (in the space of localToWorld) in world space: bottom-left, top-left, top-right,
    /// bottom-right.
    [[nodiscard]] static std::array<Vector3, 4> WorldCorners(const Matrix4x4& localToWorld, const Rect& rect) noexcept;

    /// The scale factor of a canvas scaler. With a = width / reference width and b = height / reference height:
    /// MatchWidthOrHeight gives 2^(log2 a + (log2 b - log2 a) * clamp01(matchWeight)) (weight 0 follows the width,
    /// 1 the height), Expand min(a, b), Shrink max(a, b). A reference size of 0 or less on an axis counts as 1.
    [[nodiscard]] static float ScaleFactor(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                                           float matchWeight) noexcept;

    /// Where a canvas's root rectangle sits in the world.
    struct CanvasPlacement {
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
        /// The root rectangle's size in canvas units (screen size / scale factor).
        Vector2 size;
    };

    /// Screen-space overlay: world units are pixels; the root is centred on the screen and scaled by the factor.
    [[nodiscard]] static CanvasPlacement OverlayPlacement(Vector2 screenSize, float scaleFactor) noexcept;
    /// Screen-space camera: planeDistance in front of the camera, facing the way it looks, scaled to fill its
    /// view at that distance. verticalExtent is the vertical field of view in degrees (perspective) or the
    /// orthographic half-height.
    [[nodiscard]] static CanvasPlacement CameraPlacement(Vector2 screenSize, float scaleFactor, Vector3 cameraPosition,
                                                         Quaternion cameraRotation, float planeDistance,
                                                         bool orthographic, float verticalExtent) noexcept;

    /// Meets a ray with the plane of a rectangle (its local z = 0, through its origin). A camera ray counts only
    /// in front of its origin; with bothDirections (the screen line of a canvas without camera) the whole line
    /// does. False when the ray is parallel to the plane or the plane lies behind it.
    [[nodiscard]] static bool IntersectRectPlane(const Matrix4x4& rectLocalToWorld, const Ray& ray,
                                                 bool bothDirections, Vector3& world) noexcept;

    /// The screen line of a pixel without a camera: through (x, y, 0) along +z (pixels are world units).
    [[nodiscard]] static Ray ScreenLine(Vector2 screenPoint) noexcept;

    // -- On rect transforms ------------------------------------------------------------------------------------
    // A rect transform under another rect transform is laid out by its anchors: the UI layer writes the pivot's
    // place into its localPosition (x, y; z is kept) before the UI events and at layout each frame, and whenever
    // one of the calls below reads it. A transform moved by code since it was last laid out (its localPosition
    // changed) moves its anchoredPosition by the same amount, so game code may place UI objects either way.
    // A rect transform without a rect-transform parent is not laid out: its canvas (or its code) places it.

    /// The rectangle in rect's local space: its size from the parent's rectangle and its anchors (from sizeDelta
    /// alone for an unparented one), relative to its pivot.
    [[nodiscard]] static Rect GetRect(const RectTransform& rect);
    /// Lays out rect and its rect-transform ancestors (outermost first).
    static void Sync(RectTransform& rect);
    /// The world corners of rect after a Sync: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] static std::array<Vector3, 4> GetWorldCorners(RectTransform& rect);
    /// The screen point projected onto rect's plane, in world space: through camera's screen ray, or without a
    /// camera through the screen line. False on a miss (world is left as it was).
    [[nodiscard]] static bool ScreenToWorldInRect(RectTransform& rect, Vector2 screenPoint, const CameraView* camera,
                                                  Vector3& world);
    /// As ScreenToWorldInRect, in rect's local space (x, y).
    [[nodiscard]] static bool ScreenToLocalInRect(RectTransform& rect, Vector2 screenPoint, const CameraView* camera,
                                                  Vector2& local);
    /// Whether the screen point falls inside rect's rectangle (min inclusive, max exclusive).
    [[nodiscard]] static bool ContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const CameraView* camera);
    /// Forgets which positions the layout wrote (the player's boot calls it).
    static void ResetLayoutRecords() noexcept;
};

}  // namespace Engine
