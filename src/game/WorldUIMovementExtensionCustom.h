#pragma once
// Flights of world objects to UI elements, and the screen-to-world conversion they need.

#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Tavro::Tween {
class TweenRunner;
}

namespace Game::WorldUIMovementExtensionCustom {

/// Appends to `runner` one curved step of `duration` seconds from where the runner's chain stands to the world
/// point seen at `target`'s screen point `distanceToCamera` in front of `camera` (the main camera when null).
/// The curve bends sideways in x and y by random amounts. A duration that is NaN or below 0 counts as 0 and one
/// beyond the largest float as the largest float. NullReferenceError without any camera. Returns the runner.
Tavro::Tween::TweenRunner& MoveToUICustom(Tavro::Tween::TweenRunner& runner, float duration,
                                          const Engine::RectTransform& target, float distanceToCamera,
                                          const Engine::Camera* camera = nullptr);

/// The world point seen at `screenPos` (pixels) on the plane facing `camera` `distanceToCamera` in front of it;
/// the ray's origin when the ray runs parallel to that plane.
[[nodiscard]] Engine::Vector3 TavScreenToWorld_Perspective(const Engine::Camera& camera, Engine::Vector3 screenPos,
                                                           float distanceToCamera) noexcept;

}  // namespace Game::WorldUIMovementExtensionCustom
