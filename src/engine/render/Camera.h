#pragma once
// Camera: the point of view the scene is rendered from.

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

/// A perspective or orthographic camera looking along its object's forward (+z). Screen conversions use the
/// current Screen size and this camera's `rect` (normalised viewport, origin bottom-left).
class Camera : public SceneComponent {
public:
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Cameras draw in rising depth; later ones over earlier ones.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    ENGINE_REFLECT(Camera, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, depth, clearFlags,
                   backgroundColor, rect)

    /// The first enabled camera on an active object tagged "MainCamera", in hierarchy order; null when none.
    /// Borrowed for the current call.
    [[nodiscard]] static Camera* Main();

    /// The viewport in pixels.
    [[nodiscard]] Rect PixelRect() const noexcept;
    [[nodiscard]] int PixelWidth() const noexcept;
    [[nodiscard]] int PixelHeight() const noexcept;
    [[nodiscard]] float Aspect() const noexcept;

    /// World to view space (see CameraMath::ViewMatrix), from the object's current pose.
    [[nodiscard]] Matrix4x4 WorldToCameraMatrix() const noexcept;
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const noexcept;

    /// Screen point (pixels, origin bottom-left) and z the distance in front of the camera.
    [[nodiscard]] Vector3 WorldToScreen(Vector3 world) const noexcept;
    [[nodiscard]] Vector3 ScreenToWorld(Vector3 screen) const noexcept;
    /// The ray from the near plane through a screen point.
    [[nodiscard]] Ray ScreenRay(Vector3 screen) const noexcept;

    /// What the renderer needs of this camera for the current frame.
    [[nodiscard]] RenderView View() const noexcept;
};

}  // namespace Engine
