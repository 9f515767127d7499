/*
 * Converts between screen pixels and world space for a camera held as plain values, and obtains
 * those values from a component. Resolve builds the CameraView; ScreenRay and WorldToScreen then
 * work from that copy alone, so a view does not follow later camera movement.
 */
#include "engine/ui/CanvasCamera.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/math/Math.h"

namespace Engine {

namespace {
CanvasCamera::Resolver& CurrentResolver() {
    // Built on first use, so a resolver can be set even during static initialisation.
    static CanvasCamera::Resolver resolver;
    return resolver;
}
}  // namespace

Ray CameraView::ScreenRay(Vector2 screenPoint) const noexcept {
    const float w = pixelRect.width > 0.0f ? pixelRect.width : 1.0f;
    const float h = pixelRect.height > 0.0f ? pixelRect.height : 1.0f;
    // Maps the viewport to -1..1 on both axes. In an 800x600 viewport at the origin, pixel (800,
    // 300) gives nx = 1 and ny = 0; with orthographicSize 5 the ray then starts 5 * 800 / 600 =
    // 6.67 units to the camera's right.
    const float nx = (screenPoint.x - pixelRect.x) / w * 2.0f - 1.0f;
    const float ny = (screenPoint.y - pixelRect.y) / h * 2.0f - 1.0f;
    const float aspect = w / h;
    const Vector3 forward = rotation * Vector3::forward;
    if (orthographic) {
        const Vector3 offset{nx * orthographicSize * aspect, ny * orthographicSize, 0.0f};
        return {position + rotation * offset, forward.Normalized()};
    }
    const float t = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    return {position, (rotation * Vector3{nx * t * aspect, ny * t, 1.0f}).Normalized()};
}

Vector3 CameraView::WorldToScreen(Vector3 world) const noexcept {
    const float w = pixelRect.width > 0.0f ? pixelRect.width : 1.0f;
    const float h = pixelRect.height > 0.0f ? pixelRect.height : 1.0f;
    const float aspect = w / h;
    const Vector3 d = Quaternion::Inverse(rotation) * (world - position);
    // A perspective point with d.z of 0 has no projection; nx and ny stay 0, which yields the
    // viewport's centre.
    float nx = 0.0f;
    float ny = 0.0f;
    if (orthographic) {
        nx = d.x / (orthographicSize * aspect);
        ny = d.y / orthographicSize;
    } else if (d.z != 0.0f) {
        const float t = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
        nx = d.x / (d.z * t * aspect);
        ny = d.y / (d.z * t);
    }
    return {pixelRect.x + (nx + 1.0f) * 0.5f * w, pixelRect.y + (ny + 1.0f) * 0.5f * h, d.z};
}

std::optional<CameraView> CanvasCamera::Resolve(const Component* camera) {
    if (!camera) return std::nullopt;
    // An installed resolver has the final word: when it returns none, the defaults below are not
    // tried.
    if (const auto& resolver = CurrentResolver()) return resolver(*camera);
    if (const auto* view = dynamic_cast<const ICameraView*>(camera)) return view->View();
    if (const auto* c = dynamic_cast<const Camera*>(camera)) {
        CameraView view;
        view.position = c->transform()->position();
        view.rotation = c->transform()->rotation();
        view.orthographic = c->orthographic;
        view.fieldOfView = c->fieldOfView;
        view.orthographicSize = c->orthographicSize;
        view.pixelRect = c->PixelRect();
        return view;
    }
    return std::nullopt;
}

void CanvasCamera::SetResolver(Resolver resolver) { CurrentResolver() = std::move(resolver); }

}  // namespace Engine
