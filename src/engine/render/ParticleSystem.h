#pragma once
// ParticleSystem: short-lived points that fly off from the object, drawn as dots.

#include <span>
#include <vector>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

enum class ParticleSimulationSpace { Local = 0, World = 1 };

/// One live particle. In local simulation space `position` is relative to the system's object.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    /// Seconds left; the particle dies when it reaches 0.
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    /// Diameter in world units.
    float size = 0.0f;
    Color color;
};

/// Emits bursts of particles (Emit) that move in a straight line under gravity and fade out over their lifetime,
/// advanced once per frame in Update with the scaled frame time. At most maxParticles live at once: Emit and
/// SetParticles drop what does not fit. A burst of `burstOnStart` particles is emitted at Start.
class ParticleSystem : public SceneComponent {
public:
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.1f;
    Color startColor = Color::white;
    /// Multiplies 9.81 m/s^2 downward.
    float gravityModifier = 0.0f;
    int burstOnStart = 0;
    ENGINE_REFLECT(ParticleSystem, maxParticles, simulationSpace, startLifetime, startSpeed, startSize, startColor,
                   gravityModifier, burstOnStart)

    void Start() override;
    void Update() override;

    /// Removes every live particle.
    void Clear() noexcept { particles.clear(); }
    /// Emits count particles at the object's position in random directions.
    void Emit(int count);
    [[nodiscard]] int ParticleCount() const noexcept { return static_cast<int>(particles.size()); }
    /// Copies the live particles into out (resized to fit); returns their count.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles (the first maxParticles of them).
    void SetParticles(std::span<const Particle> values);

    /// Advances the simulation by dt seconds (Update does this with the frame time).
    void Simulate(float dt);
    /// The live particles as world-space dots, appended to out.
    void CollectDots(std::vector<ParticleDot>& out) const;

private:
    std::vector<Particle> particles;
};

}  // namespace Engine
