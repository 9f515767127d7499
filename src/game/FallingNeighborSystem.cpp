/*
 * Gives touching items of equal itemType a shared NeighborshipComp number at the start of a fall.
 * Update consumes a one-shot flag in LevelState, CreateNeighborship looks for unlabelled starting
 * cells, and FindNeighbors spreads out from each one. Occupants are read from the board, while
 * each item's own cell is worked out from its transform. The two member containers are scratch
 * space, cleared at the start of every flood.
 */
#include "game/FallingNeighborSystem.h"

#include <string>

#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "game/GameGridComp.h"
#include "game/GridFallComponents.h"
#include "game/ItemComp.h"
#include "game/LevelState.h"
#include "game/grid/GridComp.h"

namespace Game {

using Engine::Vector2Int;
using Tavro::Ecs::Entity;
using Tavro::Grid::GridComp;

void FallingNeighborSystem::Update() {
    const auto levelState = GetInjection<LevelState>();
    if (!levelState || !levelState->isFallingStartedThisFrame) return;
    // Cleared before labelling, so one fall start triggers one attempt, even when no valid grid is
    // found.
    levelState->isFallingStartedThisFrame = false;
    CreateNeighborship();
}

void FallingNeighborSystem::CreateNeighborship() {
    const auto grid = Q().Singleton<GameGridComp, GridComp>();
    if (!grid.IsValid()) return;
    // Copies: the labels added below move storage, and both share what they point to.
    const GameGridComp window = grid.ref1();
    const GridComp board = grid.ref2();
    const Tavro::Grid::GridDescription description = board.Description();
    int id = 0;
    // With indexDown 4, emptyHeightCount 2 and maxHeightCount 8, the scan covers rows 5 to 12.
    for (int y = window.EntryRow() - 1; y <= window.FarRow(); ++y) {
        if (y < 0 || y >= description.size.y) continue;
        for (int x = 0; x < description.size.x; ++x) {
            const Entity occupant = board.GetCell(x, y);
            if (!occupant.IsAlive()) continue;
            if (!occupant.HasComponent<ItemComp>() || occupant.HasComponent<NeighborshipComp>()) continue;
            // The number is spent even if the cube turns out to be destroyed this frame and the
            // flood labels nothing, so ids can have gaps.
            FindNeighbors(occupant, ++id, board, window);
        }
    }
}

void FallingNeighborSystem::FindNeighbors(Entity item, int neighborshipId, const GridComp& board,
                                          const GameGridComp& window) {
    visitedEntities.clear();
    entitiesToCheck.clear();
    const std::string type = item.GetComponent<ItemComp>().itemType;
    const Tavro::Grid::GridDescription description = board.Description();
    entitiesToCheck.push_back(item);
    while (!entitiesToCheck.empty()) {
        const Entity e = entitiesToCheck.front();
        entitiesToCheck.pop_front();
        if (!e.IsAlive() || e.GetComponent<ItemComp>().destroyedThisFrame) continue;
        // A cube can be queued twice before its first visit: in a 2x2 block of one type, the
        // corner opposite the start is queued by both cubes beside it. The failed insert drops the
        // second copy.
        if (!visitedEntities.insert(e).second) continue;
        const Vector2Int pos =
            board.WorldPosToGridPos(e.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->position());
        for (const Vector2Int n : description.IterateNeighborPositions(pos)) {
            if (n.y > window.FarRow() || description.IsOutOfBounds(n)) continue;
            const Entity occupant = board.GetCell(n);
            if (!occupant.IsAlive() || occupant.HasComponent<Tavro::Grid::GridFallGapComp>()) continue;
            if (visitedEntities.contains(occupant) || !occupant.HasComponent<ItemComp>()) continue;
            if (occupant.GetComponent<ItemComp>().itemType == type) entitiesToCheck.push_back(occupant);
        }
    }
    // Labels are written only after the flood has ended, so no component is added while the queue
    // is still being worked through.
    for (const Entity e : visitedEntities) e.AddComponent(NeighborshipComp{{}, neighborshipId});
}

}  // namespace Game
