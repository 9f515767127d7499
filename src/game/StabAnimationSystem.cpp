/*
 * Looks up the grid cell under each rising hook and starts the collected animation of the cube
 * found there. The lookups go through the entity that carries both GridComp and GameGridComp, and
 * a flag in ItemComp keeps the animation from starting again.
 */
#include "game/StabAnimationSystem.h"

#include "bridge/TransformComp.h"
#include "game/AnimC.h"
#include "game/GameGridComp.h"
#include "game/ItemComp.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "misc/AnimatorComp.h"

namespace Game {

namespace {

using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;

}  // namespace

Entity StabAnimationSystem::GetEntityAtWorldPos(Engine::Vector3 worldPos) {
    // Stays Null when the query finds no grid, which Update treats like an empty cell.
    Entity occupant = Entity::Null;
    Q().For([&](GridComp& grid, GameGridComp&) { occupant = grid.GetCell(grid.WorldPosToGridPos(worldPos)); });
    return occupant;
}

Entity StabAnimationSystem::GetEntityAtGridPos(Engine::Vector2Int gridPos) {
    Entity occupant = Entity::Null;
    Q().For([&](GridComp& grid, GameGridComp&) { occupant = grid.GetCell(gridPos); });
    return occupant;
}

void StabAnimationSystem::Update() {
    Q().Include<MovingUpComp>().For([this](TransformComp& transform) {
        Engine::Transform* t = transform.transform.Get();
        if (t == nullptr) return;
        const Entity e = GetEntityAtWorldPos(t->position());
        if (e.IsNull() || !e.IsAlive() || !e.HasComponent<ItemComp>()) return;
        ItemComp& item = e.GetComponent<ItemComp>();
        // The hook can stay in one cell for several frames; without this flag each of them would
        // call Play again.
        if (item.isCollectedAnimationPlayed) return;
        // Set before the animator is looked up, so a cube without one is marked as well.
        item.isCollectedAnimationPlayed = true;
        if (!e.HasComponent<Tavro::Misc::AnimatorComp>()) return;
        if (Engine::Animator* animator = e.GetComponent<Tavro::Misc::AnimatorComp>().animator.Get())
            animator->Play(AnimC::StateHash::Base_Layer_CollectedCube);
    });
}

}  // namespace Game
