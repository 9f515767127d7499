#pragma once
// Spring: a damped spring that a point follows a target with, stable for large time steps.

#include <string>

#include "engine/Reflect.h"
#include "engine/math/Vector3.h"

namespace Game {

struct Spring {
    Engine::Vector3 position{};
    Engine::Vector3 velocity{};

    /// The force pulling `spring` towards targetPos / targetVelocity, with kp = 9 frequency², kd = 4.5 frequency
    /// damping, g = 1 / (1 + kd h + kp h²): kp g (targetPos - position) + (kd + kp h) g (targetVelocity - velocity).
    [[nodiscard]] static Engine::Vector3 GetSpringForce(const Spring& spring, Engine::Vector3 targetPos,
                                                        Engine::Vector3 targetVelocity, float frequency,
                                                        float damping, float deltaTime) noexcept;
    /// One step of `deltaTime`: the force from the current values, then position += velocity h (the velocity
    /// from before the step), then velocity += force h.
    static void UpdateSpring(Spring& spring, Engine::Vector3 targetPos, Engine::Vector3 targetVelocity,
                             float frequency, float damping, float deltaTime) noexcept;
    /// The position as "(x.xx, y.yy, z.zz)".
    [[nodiscard]] std::string ToString() const;

    ENGINE_REFLECT(Spring, position, velocity)
};

}  // namespace Game
