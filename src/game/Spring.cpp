/*
 * Computes a damped pull toward a target and advances position and velocity by it. UpdateSpring
 * takes its force from GetSpringForce before it changes either value.
 */
#include "game/Spring.h"

#include <fmt/format.h>

namespace Game {

using Engine::Vector3;

Vector3 Spring::GetSpringForce(const Spring& spring, Vector3 targetPos, Vector3 targetVelocity, float frequency,
                               float damping, float deltaTime) noexcept {
    const float kp = (6.0f * frequency) * (6.0f * frequency) / 4.0f;
    const float kd = 4.5f * frequency * damping;
    const float h = deltaTime;
    // Grows the divisor with the step, which weakens the force on long frames. With frequency 2,
    // damping 1 and h 0.1, kp is 36, kd is 9 and g is 1 / 2.26, about 0.44.
    const float g = 1.0f / (1.0f + kd * h + kp * h * h);
    const float kpg = kp * g;
    const float kdg = (kd + kp * h) * g;
    return kpg * (targetPos - spring.position) + kdg * (targetVelocity - spring.velocity);
}

void Spring::UpdateSpring(Spring& spring, Vector3 targetPos, Vector3 targetVelocity, float frequency, float damping,
                          float deltaTime) noexcept {
    const Vector3 force = GetSpringForce(spring, targetPos, targetVelocity, frequency, damping, deltaTime);
    spring.position += spring.velocity * deltaTime;
    spring.velocity += force * deltaTime;
}

std::string Spring::ToString() const {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z);
}

}  // namespace Game
