#pragma once
// StabAnimationSystem: each cube the rising hook passes through plays its collected state once.

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Game {

class StabAnimationSystem : public Tavro::Ecs::SystemBase {
public:
    /// For every rising hook (MovingUpComp): the cube in the cell at its position plays "Base Layer.CollectedCube"
    /// unless it already did since it was last taken.
    void Update();
    /// The occupant of the cell at worldPos; Entity::Null outside the grid, in an empty cell or without a grid.
    [[nodiscard]] Tavro::Ecs::Entity GetEntityAtWorldPos(Engine::Vector3 worldPos);
    /// The same for a cell.
    [[nodiscard]] Tavro::Ecs::Entity GetEntityAtGridPos(Engine::Vector2Int gridPos);
};

}  // namespace Game
