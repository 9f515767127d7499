/*
 * Derives a camera's matrices, pixel viewport and point conversions from its fields, its transform
 * and the current Screen size. Nothing is cached, so a change to any of these shows in the next
 * call. The mathematics is left to CameraMath, and View packs the result for the renderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/CameraMath.h"

namespace Engine {

ENGINE_COMPONENT(Camera, "Camera", 0);

// Walks the ordered components on every call, so its cost grows with the scene. An empty ref casts
// to null and is passed over.
Camera* Camera::Main() {
    for (const Ref<SceneComponent>& ref : detail::Runtime::Get().OrderedComponents()) {
        auto* camera = dynamic_cast<Camera*>(ref.Get());
        if (camera && camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// The size is kept to at least one pixel, so Aspect and the screen conversions never divide by
// zero.
Rect Camera::PixelRect() const noexcept {
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    return Rect{rect.x * w, rect.y * h, std::max(rect.width * w, 1.0f), std::max(rect.height * h, 1.0f)};
}

int Camera::PixelWidth() const noexcept { return static_cast<int>(PixelRect().width); }
int Camera::PixelHeight() const noexcept { return static_cast<int>(PixelRect().height); }

float Camera::Aspect() const noexcept {
    const Rect pixels = PixelRect();
    return pixels.width / pixels.height;
}

Matrix4x4 Camera::WorldToCameraMatrix() const noexcept {
    return CameraMath::ViewMatrix(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const noexcept {
    return orthographic ? CameraMath::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane)
                        : CameraMath::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreen(Vector3 world) const noexcept {
    return CameraMath::WorldToScreen(world, WorldToCameraMatrix(), ProjectionMatrix(), PixelRect());
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const noexcept {
    return CameraMath::ScreenToWorld(screen, WorldToCameraMatrix(), ProjectionMatrix(), PixelRect());
}

Ray Camera::ScreenRay(Vector3 screen) const noexcept {
    return CameraMath::ScreenRay(screen, WorldToCameraMatrix(), ProjectionMatrix(), PixelRect());
}

RenderView Camera::View() const noexcept {
    RenderView view;
    view.view = WorldToCameraMatrix();
    view.projection = ProjectionMatrix();
    // The normalised rect, not PixelRect.
    view.viewport = rect;
    // For the other clear flags the view keeps its default clearColor.
    if (clearFlags == CameraClearFlags::SolidColor) view.clearColor = backgroundColor;
    view.position = transform()->position();
    return view;
}

}  // namespace Engine
