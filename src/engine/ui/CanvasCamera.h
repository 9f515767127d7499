#pragma once
// What the UI layer needs of a camera: where it is, how it projects, and the ray through a pixel.

#include <functional>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Component;

/// A camera as plain values. pixelRect is its viewport in screen pixels (origin bottom-left).
struct CameraView {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    bool orthographic = false;
    /// Vertical, in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    Rect pixelRect;

    /// The ray through a pixel: from the camera (perspective) or from the camera's plane (orthographic), along the
    /// view, direction normalised.
    [[nodiscard]] Ray ScreenRay(Vector2 screenPoint) const noexcept;
    /// The pixel a world point lands on, z its distance in front of the camera (negative behind).
    [[nodiscard]] Vector3 WorldToScreen(Vector3 world) const noexcept;
};

/// Implemented by camera components that canvases may name as their world camera.
class ICameraView {
public:
    virtual ~ICameraView() = default;
    [[nodiscard]] virtual CameraView View() const = 0;
};

/// Turns the component a canvas names as its camera into a CameraView. The default understands the rendering
/// layer's Camera and components that implement ICameraView; a resolver may replace it.
class CanvasCamera {
public:
    using Resolver = std::function<std::optional<CameraView>(const Component&)>;
    /// The view of camera, or none for null or a component that is no camera.
    [[nodiscard]] static std::optional<CameraView> Resolve(const Component* camera);
    /// An empty resolver returns to the default.
    static void SetResolver(Resolver resolver);
};

}  // namespace Engine
