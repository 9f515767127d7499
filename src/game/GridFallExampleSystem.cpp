/*
 * Fills each board at start and lets the user edit it by pressing on cells. Awake first writes
 * authored objects into the cells under them, then creates an item in every cell still empty.
 * Update handles one press at a time: with left control it removes the occupant, otherwise it adds
 * an item to an empty cell. Both work on copies from Boards, whose writes reach the real boards
 * because the cells are shared.
 */
#include "game/GridFallExampleSystem.h"

#include <vector>

#include <fmt/format.h>

#include "base/Errors.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/GridFallComponents.h"
#include "game/GridItemComp.h"
#include "game/GridPrefabReferences.h"
#include "game/grid/GridComp.h"
#include "input/FingerInput.h"

namespace Game {

namespace {

using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::GameObjectEntityCreation;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;

// The boards of the world, copied: a copy shares the cells, and nothing is held across the creation of entities.
std::vector<GridComp> Boards(Tavro::Ecs::SystemBase& system) {
    std::vector<GridComp> boards;
    system.Q().For([&boards](GridComp& board) { boards.push_back(board); });
    return boards;
}

// Fails with the name of the unset field, so a missing prefab is reported here and a null template
// never reaches Instantiate.
const Engine::GameObject* Template(const Engine::Ref<Engine::GameObject>& prefab, const char* field) {
    if (!prefab) throw NullReferenceError(fmt::format("GridPrefabReferences.{} is not set", field));
    return prefab.Get();
}

}  // namespace

void GridFallExampleSystem::Awake() {
    const auto references = GetInjection<GridPrefabReferences>();
    for (GridComp& board : Boards(*this)) {
        // Derives the cell from the object's world position, so where an object stands in the
        // scene decides which cell it occupies.
        const auto place = [&board](Entity entity, TransformComp& transform) {
            const Engine::Vector3 position = transform.transform->position();
            const Engine::Vector2Int cell = board.WorldPosToGridPos(position);
            // An authored object off the board would be written outside the cells.
            if (board.Description().IsOutOfBounds(cell)) {
                Engine::Log::Error(fmt::format("GridFallExampleSystem: '{}' at cell ({}, {}) is outside the grid",
                                               transform.transform->gameObject()->name, cell.x, cell.y));
                return;
            }
            board.SetCell(entity, cell);
        };
        // The passes run in the order gaps, rigid group members, fixed items. If two objects stand
        // in the same cell, the one from the later pass is written last.
        Q().For([&](Entity entity, TransformComp& transform, Tavro::Grid::GridFallGapComp&) {
            place(entity, transform);
        });
        Q().For([&](Entity entity, TransformComp& transform, Tavro::Grid::GridFallConnectionComp&) {
            place(entity, transform);
        });
        // Takes fixed items only, meaning those without GridFallComp. Members of rigid groups
        // carry that component and were placed by the pass above.
        Q().Exclude<GridFallComp>().For(
            [&](Entity entity, TransformComp& transform, GridItemComp&) { place(entity, transform); });

        // The empty cells are gathered before anything is created, so the board is not changed
        // while it is being iterated.
        std::vector<Engine::Vector2Int> empty;
        for (const Engine::Vector2Int cell : board.Description().IterateBottomLeftToTopRight())
            if (board.IsEmpty(cell)) empty.push_back(cell);
        // A full board needs no prefab, so missing references matter only when there is a cell to
        // fill.
        if (empty.empty()) continue;
        if (!references) throw NullReferenceError("GridFallExampleSystem: no GridPrefabReferences injected");
        const Engine::GameObject* prefab = Template(references->gridItemPrefab, "gridItemPrefab");
        for (const Engine::Vector2Int cell : empty)
            board.SetCell(GameObjectEntityCreation::Instantiate(world(), prefab, board.GridPosToWorldPos(cell),
                                                                Engine::Quaternion::identity),
                          cell);
    }
}

void GridFallExampleSystem::Update() {
    const Tavro::Input::Finger finger = Tavro::Input::FingerInput::Default();
    // Reacts to the frame of the press alone, so holding the finger down does not repeat the edit.
    if (!finger.downThisFrame) return;
    const Engine::Vector3 point = finger.HitZ(0.0f);
    const auto references = GetInjection<GridPrefabReferences>();
    const bool control = Engine::Input::GetKey(Engine::KeyCode::LeftControl);
    const bool shift = Engine::Input::GetKey(Engine::KeyCode::LeftShift);

    for (GridComp& board : Boards(*this)) {
        const Engine::Vector2Int cell = board.WorldPosToGridPos(point);
        if (board.Description().IsOutOfBounds(cell)) continue;
        // Control is tested before shift, so holding both removes.
        if (control) {
            if (board.IsEmpty(cell)) continue;
            const Entity occupant = board.GetCell(cell);
            // The occupant was read first because this clears the cell. Emptying it before the
            // entity is destroyed means the board never points to an entity destroyed here.
            board.SetEmpty(cell);
            if (occupant.IsAlive()) occupant.Destroy();
            continue;
        }
        // Only an empty cell is filled, so an existing occupant is not overwritten and left
        // without a cell.
        if (!board.IsEmpty(cell)) continue;
        if (!references) throw NullReferenceError("GridFallExampleSystem: no GridPrefabReferences injected");
        // Shift picks gridItemPrefab and a plain press gridItemNotFallingPrefab. Only the chosen
        // one is checked, so the other may stay unset until it is used.
        const Engine::GameObject* prefab = shift ? Template(references->gridItemPrefab, "gridItemPrefab")
                                                 : Template(references->gridItemNotFallingPrefab,
                                                            "gridItemNotFallingPrefab");
        board.SetCell(GameObjectEntityCreation::Instantiate(world(), prefab, board.GridPosToWorldPos(cell),
                                                            Engine::Quaternion::identity),
                      cell);
    }
}

}  // namespace Game
