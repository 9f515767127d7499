#pragma once
// Finger: one finger's input state in one sample, and the screen-to-world helpers built on it.

#include <cstdint>

#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Tavro::Input {

/// A plain value copied by assignment. The default value is the empty state: every field zero or false, which is
/// what a lookup of an id that is not tracked returns. Positions are screen points (origin bottom-left).
struct Finger {
    Engine::Vector2 pos{};
    /// Position in the previous sample; equal to pos on the touch-down sample.
    Engine::Vector2 oldPos{};
    Engine::Vector2 startPos{};
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool down = false;
    bool onUI = false;
    bool inputStartedOnUI = false;
    /// Seconds held: 0 on the touch-down sample, plus the scaled frame time at each later one.
    float duration = 0.0f;
    /// The touch's finger id; 0 for the mouse.
    std::int32_t id = 0;
    /// Sum of the per-sample moves since touch-down, in screen points.
    float totalDelta = 0.0f;

    [[nodiscard]] bool downThisFrameNoUI() const noexcept { return downThisFrame && !onUI; }
    [[nodiscard]] bool downNoUI() const noexcept { return down && !inputStartedOnUI; }

    /// Screen dots per inch: 500 in the development mode, else the screen's, or 128 when it reports 0 or less.
    [[nodiscard]] static float DPI();
    /// This sample's move in inches.
    [[nodiscard]] Engine::Vector2 DeltaInch() const;

    /// The world point under this finger on the plane z = const. camera null: the main camera; without either
    /// NullReferenceError.
    [[nodiscard]] Engine::Vector3 HitZ(float z, const Engine::Camera* camera = nullptr) const;
    [[nodiscard]] static Engine::Vector3 HitZ(Engine::Vector2 screenPos, float z,
                                              const Engine::Camera* camera = nullptr);
    /// Where the camera's screen ray through screenPos (depth 0) meets the plane's line, also behind the camera.
    /// A ray parallel to the plane (|dot(direction, normal)| below 8 denormal minimums) gives the ray's origin.
    [[nodiscard]] static Engine::Vector3 HitPlane(Engine::Vector2 screenPos, const Engine::Plane& plane,
                                                  const Engine::Camera* camera = nullptr);
};

}  // namespace Tavro::Input
