/*
 * Draws the aim line by placing live particles on sampled points. Each frame Update clears an
 * active emitter, has GetSample fill sampleList from the hook's position and up axis, emits one
 * particle per sample and moves the particles there. A routine on its own entity lengthens
 * currentDistance in the meantime. ResetDistance must come before StartDistanceIncreaseRoutine
 * when the line is to regrow, because the routine continues from the present length.
 */
#include "game/ProjectionSystem.h"

#include <algorithm>
#include <cmath>

#include "bridge/TransformComp.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "game/HookProjectionComp.h"
#include "misc/EntityCoroutineExtensions.h"

namespace Game {

namespace {

using Engine::Vector3;

// Runs every frame; one buffer keeps it free of allocations.
void ClearWithChildren(Engine::ParticleSystem* system) {
    // Children are cleared along with the system itself, and inactive ones are included by the
    // true argument.
    if (system == nullptr) return;
    thread_local std::vector<Engine::ParticleSystem*> systems;
    systems.clear();
    system->gameObject()->AppendComponentsInChildren(systems, true);
    for (Engine::ParticleSystem* each : systems) each->Clear();
}

}  // namespace

ProjectionSystem::ProjectionSystem() : boxMask(Engine::LayerMask::GetMask({"Cube"})) {}

void ProjectionSystem::Awake() {
    Q().For([](HookProjectionComp& projection) {
        // A buffer that already has elements is kept; otherwise one is sized to the emitter's
        // capacity, with a missing system or a negative maximum giving an empty buffer.
        if (projection.particles != nullptr && !projection.particles->empty()) return;
        const auto* system = projection.particleSystem.Get();
        projection.particles = std::make_shared<std::vector<Engine::Particle>>(
            static_cast<std::size_t>(system != nullptr ? std::max(system->maxParticles, 0) : 0));
    });
    ResetDistance();
    StartDistanceIncreaseRoutine();
}

void ProjectionSystem::ResetDistance() {
    normalizedTime = 0.0f;
    Q().For([this](HookProjectionComp& projection) {
        if (!projection.isActive) return;
        projection.isActive = false;
        sampleList.clear();
        ClearWithChildren(projection.particleSystem.Get());
    });
    // Without this a routine still running would go on lengthening the line after the reset. The
    // handle may be null or already dead here, hence the test.
    if (distanceIncreaseRoutineEntity.IsAlive()) distanceIncreaseRoutineEntity.Destroy();
    currentDistance = 0.1f;
}

void ProjectionSystem::StartDistanceIncreaseRoutine() {
    Q().For([](HookProjectionComp& projection) { projection.isActive = true; });
    distanceIncreaseRoutineEntity =
        Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(*this, IncreaseDistanceRoutine());
}

Engine::Enumerator ProjectionSystem::IncreaseDistanceRoutine() {
    while (currentDistance < maxDistance) {
        // From 0.1 to 25 at 50 units a second takes about half a second. The length is tested
        // before the step, so the last step may end slightly above maxDistance.
        currentDistance += Engine::Time::Delta() * 50.0f;
        co_yield Engine::Yield::Frame;
    }
}

void ProjectionSystem::GetSample(Vector3 pos, Vector3 dir) {
    sampleList.clear();
    float distance = currentDistance;
    Engine::RaycastHit hit;
    // The line's last unit never detects anything, so a cube just at its tip does not make it flicker.
    if (Engine::Physics::Raycast(Engine::Ray{pos, dir}, hit, currentDistance - 1.0f, boxMask))
        distance = hit.distance;
    // The factor 2 is 1 / Step and must change with it. A distance of 3.2 gives ceil(6.4) = 7
    // dots, at 0, 0.5 and so on up to 3.0; the full 25 gives 50 dots, the last at 24.5.
    const int count = static_cast<int>(std::ceil(2.0f * distance));
    if (count <= 0) return;
    const Vector3 end = pos + dir * distance;
    for (int i = 0; i < count; ++i)
        sampleList.push_back(Vector3::MoveTowards(pos, end, static_cast<float>(i) * Step));
}

void ProjectionSystem::Update() {
    Q().For([this](Tavro::EcsOrvex::TransformComp& transform, HookProjectionComp& projection) {
        Engine::ParticleSystem* system = projection.particleSystem.Get();
        const Engine::Transform* t = transform.transform.Get();
        if (!projection.isActive || system == nullptr || t == nullptr) return;
        ClearWithChildren(system);
        const Vector3 up = t->up();
        GetSample(t->position(), up);
        // Emission has to precede GetParticles, since the positions are written into particles
        // that already exist.
        system->Emit(static_cast<int>(sampleList.size()));
        if (projection.particles == nullptr) projection.particles = std::make_shared<std::vector<Engine::Particle>>();
        auto& buffer = *projection.particles;
        const int live = system->GetParticles(buffer);
        // Emission stops at the system's capacity, so fewer particles than dots may be alive.
        const int k = std::min(live, static_cast<int>(sampleList.size()));
        // Samples are in world space, so an emitter simulating locally needs them converted
        // through its own transform; null means no conversion.
        const Engine::Transform* space =
            system->simulationSpace == Engine::ParticleSimulationSpace::Local ? system->transform() : nullptr;
        for (int i = 0; i < k; ++i) {
            // The phase shifts each dot by less than one Step. When it wraps from nearly 1 to 0,
            // dot i + 1 takes over the place dot i had reached, so the drift looks continuous.
            const Vector3 world = sampleList[static_cast<std::size_t>(i)] + up * (normalizedTime * Step);
            buffer[static_cast<std::size_t>(i)].position =
                space != nullptr ? space->InverseTransformPoint(world) : world;
        }
        // The phase grows by 2 a second: one cycle lasts 0.5 s and the dots drift at 1 unit a
        // second. fmod keeps the excess of a long frame.
        normalizedTime = std::fmod(normalizedTime + 2.0f * Engine::Time::Delta(), 1.0f);
        system->SetParticles(std::span<const Engine::Particle>(buffer.data(), static_cast<std::size_t>(live)));
    });
}

}  // namespace Game
