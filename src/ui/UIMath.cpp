/*
 * Converts points between screen pixels, world space and a rectangle's local frame, and works out
 * the size of a full-screen page in canvas units. The screen-to-rectangle conversions all run
 * through ToLocal or ToWorld, which resolve the canvas's camera and leave the geometry to
 * RectMath. Page sizes build on CalculateScaleFactor, whose 0 means "no usable factor": the Try
 * form turns that into an empty result and the plain form into an exception. Nothing is cached, so
 * camera and screen size are read anew on each call.
 */
#include "ui/UIMath.h"

#include <cmath>
#include <limits>

#include "base/Errors.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMath.h"

namespace Tavro::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;

std::optional<Engine::CameraView> CanvasCameraOf(const Engine::Canvas& canvas) {
    return Engine::CanvasCamera::Resolve(canvas.worldCamera.Get());
}

// The cast is to a reference, so a canvas whose transform is not a RectTransform raises
// std::bad_cast instead of yielding null.
Engine::RectTransform& CanvasRect(Engine::Canvas& canvas) {
    return dynamic_cast<Engine::RectTransform&>(*canvas.transform());
}

Vector2 ToLocal(const Engine::Canvas& canvas, Engine::RectTransform& rect, Vector2 screenPoint) {
    // The optional must stay in this scope, because the call below receives a pointer into it; a
    // null pointer stands for "no camera".
    const auto camera = CanvasCameraOf(canvas);
    Vector2 local;
    // A miss returns a fresh zero and not whatever was left in local, so a caller cannot tell it
    // from a hit at the local origin.
    if (!Engine::RectMath::ScreenToLocalInRect(rect, screenPoint, camera ? &*camera : nullptr, local)) return {};
    return local;
}

Vector3 ToWorld(const Engine::Canvas& canvas, Engine::RectTransform& rect, Vector2 screenPoint) {
    const auto camera = CanvasCameraOf(canvas);
    Vector3 world;
    if (!Engine::RectMath::ScreenToWorldInRect(rect, screenPoint, camera ? &*camera : nullptr, world)) return {};
    return world;
}

// isfinite turns away NaN and infinity, and the comparison turns away 0, so an accepted value can
// be used as a divisor.
bool IsPositiveFinite(float value) noexcept { return std::isfinite(value) && value > 0.0f; }

}  // namespace

Vector3 UIMath::ScreenToCanvasLocal(Engine::Canvas& canvas, Vector2 screenPoint) {
    const Vector2 local = ToLocal(canvas, CanvasRect(canvas), screenPoint);
    return {local.x, local.y, 0.0f};
}

Vector3 UIMath::ScreenToCanvasWorld(Engine::Canvas& canvas, Vector2 screenPoint) {
    return ToWorld(canvas, CanvasRect(canvas), screenPoint);
}

Vector2 UIMath::ScreenToRectLocal(Engine::Canvas& canvas, Engine::RectTransform& parentRectTransform,
                                  Vector2 screenPoint) {
    return ToLocal(canvas, parentRectTransform, screenPoint);
}

Vector3 UIMath::ScreenToRectWorld(Engine::Canvas& canvas, Engine::RectTransform& parentRectTransform,
                                  Vector2 screenPoint) {
    return ToWorld(canvas, parentRectTransform, screenPoint);
}

Vector3 UIMath::RectWorldToScreen(Engine::Canvas& canvas, Vector3 posRectWorld) {
    const auto camera = CanvasCameraOf(canvas);
    return camera ? camera->WorldToScreen(posRectWorld) : posRectWorld;
}

// The z is dropped before the transform and not after it, so the result can still have a z when
// the rectangle is rotated or lies at another depth.
Vector3 UIMath::RectWorldToRectLocal(const Engine::RectTransform& parentRectTransform, Vector3 point) {
    return parentRectTransform.InverseTransformPoint({point.x, point.y, 0.0f});
}

Vector3 UIMath::RectLocalToRectWorld(const Engine::RectTransform& parentRectTransform, Vector3 point) {
    return parentRectTransform.TransformPoint({point.x, point.y, 0.0f});
}

Vector3 UIMath::RaycastToCanvasPlane(const Engine::Ray& ray, const Engine::RectTransform& rectTransform) {
    const Vector3 n = Vector3::Normalize(rectTransform.forward());
    const Vector3 p = rectTransform.position();
    const Vector3 direction = Vector3::Normalize(ray.direction);
    const float denom = Vector3::Dot(n, direction);
    // A ray parallel to the plane makes denom about 0, and the division below would blow up.
    if (Engine::Math::Approximately(denom, 0.0f)) return ray.origin;
    // For a plane through (0, 0, 10) facing (0, 0, 1) and a ray from (1, 2, 0) along (0, 0, 5),
    // denom is 1 and the distance (10 - 0) / 1 = 10, so the hit is (1, 2, 10).
    const float distance = (Vector3::Dot(n, p) - Vector3::Dot(n, ray.origin)) / denom;
    return ray.origin + direction * distance;
}

Vector3 UIMath::ScreenBottomLeftRectWorld(Engine::Canvas& canvas, Engine::RectTransform& parentRectTransform) {
    return ScreenToRectWorld(canvas, parentRectTransform, BottomLeftScreen());
}

Vector3 UIMath::ScreenTopRightRectWorld(Engine::Canvas& canvas, Engine::RectTransform& parentRectTransform) {
    return ScreenToRectWorld(canvas, parentRectTransform, TopRightScreen());
}

Vector2 UIMath::TopRightScreen() noexcept {
    return {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

// The canvas has no influence on the factor, which depends on the scaler and the current screen
// alone.
float UIMath::CalculateScaleFactor(const Engine::Canvas&, const Engine::CanvasScaler& canvasScaler) {
    const Vector2 reference = canvasScaler.referenceResolution;
    // Checked before the divisions, so a and b never come from a zero or NaN reference.
    if (!IsPositiveFinite(reference.x) || !IsPositiveFinite(reference.y)) return 0.0f;
    const Vector2 screen = TopRightScreen();
    const float a = screen.x / reference.x;
    const float b = screen.y / reference.y;
    switch (canvasScaler.screenMatchMode) {
        case Engine::ScreenMatchMode::MatchWidthOrHeight: {
            const float m = Engine::Math::Clamp01(canvasScaler.matchWidthOrHeight);
            const auto la = static_cast<float>(std::log2(static_cast<double>(a)));
            const auto lb = static_cast<float>(std::log2(static_cast<double>(b)));
            // Blending logarithms weighs the two ratios as factors. A 1600 by 800 screen with an
            // 800 by 800 reference has a = 2 and b = 1: weight 0 gives 2, weight 1 gives 1, and
            // 0.5 gives 2^0.5, about 1.41.
            return std::pow(2.0f, la + (lb - la) * m);
        }
        // With the same a = 2 and b = 1, Expand gives 1 and a page of 1600 by 800, while Shrink
        // gives 2 and a page of 800 by 400.
        case Engine::ScreenMatchMode::Expand: return std::fmin(a, b);
        case Engine::ScreenMatchMode::Shrink: return std::fmax(a, b);
    }
    // Reached only by a mode value outside the three cases.
    return 0.0f;
}

std::optional<Vector2> UIMath::TryCalculateFullScreenPageDeltaSize(const Engine::Canvas& canvas,
                                                                   const Engine::CanvasScaler* canvasScaler) {
    // A scaler passed in wins over the one on the canvas object.
    if (!canvasScaler) canvasScaler = canvas.GetComponent<Engine::CanvasScaler>();
    if (!canvasScaler) return std::nullopt;
    const float s = CalculateScaleFactor(canvas, *canvasScaler);
    // Also stops a screen side of 0, for which Expand gives a factor of 0.
    if (!IsPositiveFinite(s)) return std::nullopt;
    const Vector2 screen = TopRightScreen();
    return Vector2{screen.x / s, screen.y / s};
}

Vector2 UIMath::CalculateFullScreenPageDeltaSize(const Engine::Canvas& canvas,
                                                 const Engine::CanvasScaler* canvasScaler) {
    if (auto size = TryCalculateFullScreenPageDeltaSize(canvas, canvasScaler)) return *size;
    throw InvalidOperationError(
        "CalculateFullScreenPageDeltaSize: the canvas has no usable scale factor (no scaler, an unknown match mode "
        "or a reference resolution that is not positive); use TryCalculateFullScreenPageDeltaSize");
}

}  // namespace Tavro::UI
