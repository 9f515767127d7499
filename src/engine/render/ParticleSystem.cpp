/*
 * Keeps the live particles in one vector: Emit and SetParticles fill it up to maxParticles,
 * Simulate moves and expires them, and CollectDots turns them into dots for drawing. Positions are
 * held in the space simulationSpace names, so Emit picks the origin and CollectDots the transform
 * by that same setting.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"

namespace Engine {

ENGINE_COMPONENT(ParticleSystem, "ParticleSystem", 0);

void ParticleSystem::Start() {
    if (burstOnStart > 0) Emit(burstOnStart);
}

void ParticleSystem::Update() { Simulate(Time::Delta()); }

void ParticleSystem::Emit(int count) {
    // With maxParticles 1000 and 990 live, Emit(50) adds 10. The clamp to 0 covers a limit lowered
    // below the live count.
    const int room = std::max(0, maxParticles - ParticleCount());
    count = std::min(count, room);
    const Vector3 origin = simulationSpace == ParticleSimulationSpace::World ? transform()->position() : Vector3{};
    for (int i = 0; i < count; ++i) {
        particles.push_back(Particle{origin, Random::OnUnitSphere() * startSpeed, startLifetime, startLifetime,
                                     startSize, startColor});
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles.begin(), particles.end());
    return ParticleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> values) {
    const std::size_t keep = std::min(values.size(), static_cast<std::size_t>(std::max(0, maxParticles)));
    particles.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(keep));
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity = Vector3::down * (9.81f * gravityModifier);
    for (Particle& p : particles) {
        // Velocity changes before position, so gravity already acts on this step's movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::CollectDots(std::vector<ParticleDot>& out) const {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : particles) {
        Color color = p.color;
        // Fade out over the particle's life.
        if (p.startLifetime > 0.0f) color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        out.push_back(ParticleDot{local ? transform()->TransformPoint(p.position) : p.position, p.size, color});
    }
}

}  // namespace Engine
