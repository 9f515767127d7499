/*
 * Turns world positions into grid cells once, during the controller's creation step and ahead of
 * the other start steps. The follow target sets the window's lower row, then cubes and finish-line
 * objects share one placing routine.
 */
#include "game/ItemGridPlacementSystem.h"

#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "game/GameGridComp.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/grid/GridComp.h"

namespace Game {

using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;

void ItemGridPlacementSystem::Awake() {
    const auto grid = Q().Singleton<GridComp, GameGridComp>();
    // Scenes without a board (menus, test scenes) have nothing to place.
    if (!grid.IsValid()) return;
    // Held by reference, so the writes below land in the components themselves.
    GridComp& board = grid.ref1();
    GameGridComp& window = grid.ref2();

    Q().For([&](TransformComp& transform, HookInputFollowComp&) {
        window.indexDown = board.WorldPosToGridPos(transform.transform->position()).y;
    });
    const auto place = [&board](Entity entity, TransformComp& transform) {
        const Engine::Vector2Int cell = board.WorldPosToGridPos(transform.transform->position());
        // The bounds test comes first because a scene object may stand outside the board, and
        // SetCell should get only cells that exist.
        if (!board.Description().IsOutOfBounds(cell)) board.SetCell(entity, cell);
    };
    Q().For([&](Entity entity, TransformComp& transform, ItemComp&) { place(entity, transform); });
    Q().For([&](Entity entity, TransformComp& transform, GridFinishLineObjectComp&) { place(entity, transform); });
}

}  // namespace Game
