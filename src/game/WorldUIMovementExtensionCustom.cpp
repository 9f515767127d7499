/*
 * Builds a curved tween step that carries a world object to where a UI element appears. The
 * element's screen point is cast back onto a plane in front of the camera to get the end, and two
 * randomly offset control points bend the way there. Everything is computed when the step is
 * added, so later movement of the camera or the element does not change the flight.
 */
#include "game/WorldUIMovementExtensionCustom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/Errors.h"
#include "core/VectorMath.h"
#include "engine/RectTransform.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "game/WorldUIMovementInterpolationCustom.h"
#include "tween/TweenRunner.h"

namespace Game::WorldUIMovementExtensionCustom {

using Engine::Vector2;
using Engine::Vector3;

namespace {

float FiniteDuration(float duration) noexcept {
    // A NaN or infinite step would never end: the tween's clock compares and divides by it.
    if (std::isnan(duration) || duration < 0.0f) return 0.0f;
    return std::min(duration, std::numeric_limits<float>::max());
}

}  // namespace

Tavro::Tween::TweenRunner& MoveToUICustom(Tavro::Tween::TweenRunner& runner, float duration,
                                          const Engine::RectTransform& target, float distanceToCamera,
                                          const Engine::Camera* camera) {
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) throw NullReferenceError("MoveToUICustom: no camera and no main camera.");

    const Vector3 start = runner.tweenSetupState.pos;
    const Vector3 end =
        TavScreenToWorld_Perspective(*camera, camera->WorldToScreen(target.position()), distanceToCamera);
    const Vector2 n = Vector2::Normalize(Tavro::Core::VectorMath::Rotate90(Vector2{end.x - start.x, end.y - start.y}));
    const float r1 = Engine::Random::Range(-3.0f, 3.0f);
    const float r2 = Engine::Random::Range(-1.0f, 1.0f);
    // The first bend may be three times as wide as the second, and their signs are independent, so
    // the path can be a bow or an S. From (0, 0) to (8, 0) the control points lie at x = 2 with y
    // within 3 of the line, and at x = 6 with y within 1.
    const Vector3 mid1 = start + (end - start) * 0.25f + Vector3{n.x * r1, n.y * r1, 0.0f};
    const Vector3 mid2 = start + (end - start) * 0.75f + Vector3{n.x * r2, n.y * r2, 0.0f};

    runner.AddInterpolation(FiniteDuration(duration),
                            std::make_shared<WorldUIMovementInterpolationCustom>(start, mid1, mid2, end));
    return runner;
}

Vector3 TavScreenToWorld_Perspective(const Engine::Camera& camera, Vector3 screenPos, float distanceToCamera) noexcept {
    const Engine::Ray ray = camera.ScreenRay(screenPos);
    const Vector3 cameraPosition = camera.transform()->position();
    const Vector3 n = camera.transform()->forward().Normalized();
    // The distance is measured along the camera's forward axis, not along the ray, so all screen
    // points share one flat plane.
    const Vector3 p = cameraPosition + n * distanceToCamera;
    const float denominator = Vector3::Dot(n, ray.direction);
    if (Engine::Math::Approximately(denominator, 0.0f)) return ray.origin;
    // Ray and plane intersection. With camera and ray origin at (0, 0, 0), forward (0, 0, 1),
    // distance 5 and direction (0.6, 0, 0.8), the result is 5 / 0.8 = 6.25 along the ray, the
    // point (3.75, 0, 5).
    return ray.GetPoint((Vector3::Dot(n, p) - Vector3::Dot(n, ray.origin)) / denominator);
}

}  // namespace Game::WorldUIMovementExtensionCustom
