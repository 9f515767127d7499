#pragma once
// HookAndReleaseSystem: the move. A fire request flies the hook up its column and back; an empty hook takes the
// nearest run of one colour, a loaded hook puts its cubes before the column's nearest occupant.

#include <string>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Game {

class HookAndReleaseSystem : public Tavro::Ecs::SystemBase {
public:
    /// The ghost cubes now shown; owned by the system.
    std::vector<Tavro::Ecs::Entity> projectionEntities;
    /// Column of the last take; 0 until the first take.
    int takeXIndex = 0;
    Tavro::Ecs::Entity projectionRoutineEntity = Tavro::Ecs::Entity::Null;

    /// Starts a shot for every hook with a fire request. A request is dropped while cubes still fall, when an
    /// empty hook finds nothing to take, and when a put would reach below row 1.
    void Update();
    /// The far end of the run of one colour nearest the hook in its column, scanning the play window; false
    /// when the first occupant is no cube or the column is empty.
    [[nodiscard]] bool GetTargetGridPos(Engine::Vector3 hookCurrentPos, Engine::Vector2Int& targetGridPos);
    /// The cell just before the first occupant from the row before the entry row, or the far row.
    [[nodiscard]] Engine::Vector2Int GetLastEmptyGridPos(Engine::Vector3 hookCurrentPos);
    [[nodiscard]] Engine::Vector3 GetWorldPos(Engine::Vector2Int gridPos);
    /// The cubes from gridPos toward the hook, down to the entry row, stopping at the first cell without a cube.
    [[nodiscard]] std::vector<Tavro::Ecs::Entity> GetEntitiesAtGridPos(Engine::Vector2Int gridPos);
    /// Empties count cells from gridPos toward the hook.
    void SetEmptyAtGridPositions(Engine::Vector2Int gridPos, int count);
    /// Shows the ghost cubes of a take one by one from its far end, 0.025 s apart.
    [[nodiscard]] Engine::Enumerator CreateProjections(Engine::Vector2Int gridPos, int count, std::string itemType);

private:
    void Take(Tavro::Ecs::Entity hook, Engine::Vector2Int target);
    void Put(Tavro::Ecs::Entity hook, Engine::Vector2Int first, bool placeOnly);
    void EndReturn(Tavro::Ecs::Entity hook);
    void DestroyGhosts();
    void SetTrail(Tavro::Ecs::Entity hook, bool emitting);
    void PlaySound(Engine::GameObject* prefab);
};

}  // namespace Game
