/*
 * Turns a CubeReleaseComp on a hook into a short up-and-down shake of the models in one column.
 * Update first starts the new shakes, each a coroutine held in a component on the shaken entity,
 * and then steps all of them, so the component's lifetime is the shake's lifetime. Only the model
 * child moves; the entity's own transform, from which grid cells are worked out, stays still.
 */
#include "game/CubeReleaseSystem.h"

#include <memory>

#include "bridge/TransformComp.h"
#include "core/Routine.h"
#include "engine/Time.h"
#include "engine/math/Math.h"
#include "game/CubeLocalMovementCoroutineComp.h"
#include "game/GameGridComp.h"
#include "game/HookComp.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "tween/Easing.h"

namespace Game {

namespace {

using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Tween::Easing;

}  // namespace

void CubeReleaseSystem::Update() {
    Q().For([this](Entity hook, CubeReleaseComp& release, HookComp& hookComp) {
        ShakeCubesInColumn(release.gridX, hookComp);
        hook.RemoveComponent<CubeReleaseComp>();
    });
    Q().For([](Entity shaken, CubeLocalMovementCoroutineComp& shake) {
        // The routine's Update returns true once it has ended; a component without a routine is
        // dropped as well.
        if (!shake.routine || shake.routine->Update()) shaken.RemoveComponent<CubeLocalMovementCoroutineComp>();
    });
}

void CubeReleaseSystem::ShakeCubesInColumn(int columnIndex, const HookComp& hookComp) {
    // A carried cube that already sits in its cell is started here and again by the grid scan; the
    // later shake replaces the earlier.
    if (hookComp.carryingEntities != nullptr)
        for (const Entity cube : *hookComp.carryingEntities) StartShake(cube);
    Q().For([&](Tavro::Grid::GridComp& grid, GameGridComp& window) {
        // With entry row 4 and far row 12 this covers rows 3 to 14.
        for (int y = window.EntryRow() - 1; y <= window.FarRow() + 2; ++y) {
            const Entity occupant = grid.GetCell(columnIndex, y);
            if (!occupant.IsNull()) StartShake(occupant);
        }
    });
}

void CubeReleaseSystem::StartShake(Entity entity) {
    if (!entity.IsAlive() || !entity.HasComponent<TransformComp>()) return;
    Engine::Transform* transform = entity.GetComponent<TransformComp>().transform.Get();
    // An occupant without a model has nothing to shake.
    if (transform == nullptr || transform->childCount() == 0) return;
    auto routine = std::make_shared<Tavro::Core::Routine>(ShakePos(transform->GetChild(0), kShakeDuration,
                                                                   kShakeStrength));
    entity.AddComponent(CubeLocalMovementCoroutineComp{{}, std::move(routine)});
}

Engine::Enumerator CubeReleaseSystem::ShakePos(Engine::Ref<Engine::Transform> transform, float duration,
                                                float strength) {
    if (transform.IsNull()) co_return;
    const Vector3 o = transform->localPosition;
    const Vector3 u = o + Vector3{0.0f, 1.0f, 0.0f} * strength;
    const Vector3 w = o - Vector3{0.0f, 1.0f, 0.0f} * strength;
    // For 0.5 s and strength 0.1 the phases last 0.125, 0.25 and 0.125 s, and the model's height
    // goes +0.1, -0.1, 0 around its start.
    const float q = duration * 0.25f;
    struct Phase {
        float length;
        Vector3 from;
        Vector3 to;
        float (*easing)(float);
    };
    const Phase phases[] = {{q, o, u, &Easing::SmoothStop2},
                            {2.0f * q, u, w, &Easing::SmoothStart2Stop2},
                            {q, w, o, &Easing::SmoothStart2}};
    for (int i = 0; i < 3; ++i) {
        const Phase& phase = phases[i];
        float elapsed = 0.0f;
        while (elapsed < phase.length) {
            elapsed += Engine::Time::Delta();
            // The model can be destroyed between two steps, so it is tested again after each yield
            // before it is touched.
            if (transform.IsNull()) co_return;
            // The last step can overshoot: at 0.05 s a frame the 0.125 s phase is sampled at 0.15
            // s. The exact end point is therefore set after the loop.
            const float t = Engine::Math::Clamp01(phase.easing(elapsed / phase.length));
            transform->localPosition = phase.from + (phase.to - phase.from) * t;
            co_yield nullptr;
        }
        if (transform.IsNull()) co_return;
        transform->localPosition = phase.to;
        // No wait after the last phase: the routine ends in the step that puts the model back at
        // its start.
        if (i < 2) co_yield nullptr;
    }
}

}  // namespace Game
