/*
 * Turns a finger's screen position into inches or into a world point. Both HitZ forms end in
 * HitPlane, which casts the camera's ray and solves for the crossing.
 */
#include "input/Finger.h"

#include <cmath>

#include "base/Errors.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace Tavro::Input {

float Finger::DPI() {
    if (Engine::Application::IsEditor()) return 500.0f;
    const float dpi = Engine::Screen::Dpi();
    return dpi <= 0.0f ? 128.0f : dpi;
}

Engine::Vector2 Finger::DeltaInch() const { return (pos - oldPos) / DPI(); }

Engine::Vector3 Finger::HitZ(float z, const Engine::Camera* camera) const { return HitZ(pos, z, camera); }

Engine::Vector3 Finger::HitZ(Engine::Vector2 screenPos, float z, const Engine::Camera* camera) {
    return HitPlane(screenPos, Engine::Plane::FromNormalAndPoint({0, 0, 1}, {0, 0, z}), camera);
}

Engine::Vector3 Finger::HitPlane(Engine::Vector2 screenPos, const Engine::Plane& plane, const Engine::Camera* camera) {
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) throw NullReferenceError("Finger::HitPlane: no camera given and no main camera in the scene.");
    const Engine::Ray ray = camera->ScreenRay({screenPos.x, screenPos.y, 0.0f});
    const float denominator = Engine::Vector3::Dot(ray.direction, plane.normal);
    float t = 0.0f;
    // Solves dot(origin + t * direction, normal) + distance = 0 for t. From z = -10 looking along
    // +z at the plane z = 0, t is 10. A near-zero divisor is skipped and t stays 0.
    if (std::fabs(denominator) >= 8.0f * Engine::Math::Epsilon)
        t = -(Engine::Vector3::Dot(ray.origin, plane.normal) + plane.distance) / denominator;
    return ray.GetPoint(t);
}

}  // namespace Tavro::Input
