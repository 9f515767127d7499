#pragma once
// UIMath: conversions between screen pixels and UI rectangles, the ray to a canvas plane, and canvas scale
// factors.
//
// The screen ray of a pixel goes through the canvas's world camera when it has one (whatever its render mode),
// else along the view axis through (x, y) with pixels as world units. A ray that misses a rectangle's plane gives
// (0, 0) in local and (0, 0, 0) in world form. Reads the scene only; main thread.

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace Engine

namespace Tavro::UI {

class UIMath {
public:
    /// The screen point in the canvas's own rectangle, local (x, y, 0).
    [[nodiscard]] static Engine::Vector3 ScreenToCanvasLocal(Engine::Canvas& canvas, Engine::Vector2 screenPoint);
    /// The screen point on the canvas's own rectangle, in world space.
    [[nodiscard]] static Engine::Vector3 ScreenToCanvasWorld(Engine::Canvas& canvas, Engine::Vector2 screenPoint);
    [[nodiscard]] static Engine::Vector2 ScreenToRectLocal(Engine::Canvas& canvas,
                                                           Engine::RectTransform& parentRectTransform,
                                                           Engine::Vector2 screenPoint);
    [[nodiscard]] static Engine::Vector3 ScreenToRectWorld(Engine::Canvas& canvas,
                                                           Engine::RectTransform& parentRectTransform,
                                                           Engine::Vector2 screenPoint);
    /// The camera's projection of a world point (x, y pixels, z depth); the input unchanged without a camera.
    [[nodiscard]] static Engine::Vector3 RectWorldToScreen(Engine::Canvas& canvas, Engine::Vector3 posRectWorld);
    /// (x, y, 0) of `point` taken from world space into the rectangle's local frame.
    [[nodiscard]] static Engine::Vector3 RectWorldToRectLocal(const Engine::RectTransform& parentRectTransform,
                                                              Engine::Vector3 point);
    /// (x, y, 0) of `point` taken from the rectangle's local frame into world space.
    [[nodiscard]] static Engine::Vector3 RectLocalToRectWorld(const Engine::RectTransform& parentRectTransform,
                                                              Engine::Vector3 point);
    /// The ray met with the plane through the rectangle's position facing its forward axis. A parallel ray gives
    /// its origin; a plane behind the origin gives a point behind it.
    [[nodiscard]] static Engine::Vector3 RaycastToCanvasPlane(const Engine::Ray& ray,
                                                              const Engine::RectTransform& rectTransform);
    [[nodiscard]] static Engine::Vector3 ScreenBottomLeftRectWorld(Engine::Canvas& canvas,
                                                                   Engine::RectTransform& parentRectTransform);
    [[nodiscard]] static Engine::Vector3 ScreenTopRightRectWorld(Engine::Canvas& canvas,
                                                                 Engine::RectTransform& parentRectTransform);
    [[nodiscard]] static Engine::Vector2 BottomLeftScreen() noexcept { return {0.0f, 0.0f}; }
    /// (screen width, screen height) in pixels.
    [[nodiscard]] static Engine::Vector2 TopRightScreen() noexcept;

    /// The scaler's factor for the screen: with a = width / reference width and b = height / reference height,
    /// match width or height gives 2^(log2 a + (log2 b - log2 a) · clamp01(weight)), expand min(a, b), shrink
    /// max(a, b). An unknown mode, or a reference size that is not a positive finite number, gives 0.
    [[nodiscard]] static float CalculateScaleFactor(const Engine::Canvas& canvas,
                                                    const Engine::CanvasScaler& canvasScaler);
    /// (screen width / s, screen height / s) with s the scale factor of `canvasScaler`, or with none given of
    /// the canvas object's own scaler. Empty when s is 0 or less or not finite (an unknown mode, a broken
    /// reference size): callers skip their update instead of sizing by NaN. Also empty without any scaler.
    [[nodiscard]] static std::optional<Engine::Vector2> TryCalculateFullScreenPageDeltaSize(
        const Engine::Canvas& canvas, const Engine::CanvasScaler* canvasScaler = nullptr);
    /// As TryCalculateFullScreenPageDeltaSize; InvalidOperationError where that is empty.
    [[nodiscard]] static Engine::Vector2 CalculateFullScreenPageDeltaSize(
        const Engine::Canvas& canvas, const Engine::CanvasScaler* canvasScaler = nullptr);
};

}  // namespace Tavro::UI
