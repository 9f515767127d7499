#pragma once
// FallingNeighborSystem: when a fall starts, labels each connected group of same-coloured cubes in the play window,
// so the blast can tell groups formed by falling from cubes that already touched.

#include <deque>
#include <unordered_set>

#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Reflect.h"

namespace Tavro::Grid {
struct GridComp;
}

namespace Game {

struct GameGridComp;

/// The group a cube belonged to when the fall started; numbers start at 1 for each labelling. Removed by the blast
/// once the grid has settled.
struct NeighborshipComp : Tavro::Ecs::IComponent {
    int id;
    ENGINE_REFLECT(NeighborshipComp, id)
};

class FallingNeighborSystem : public Tavro::Ecs::SystemBase {
public:
    /// When the level state reports a fall start: clears the flag and labels. Otherwise nothing.
    void Update();
    /// Scans the rows from one before the entry row to the far row (rows outside the grid skipped), left to right,
    /// and floods every unlabelled cube with the next number. Labels are added at once, so a cube reached by one
    /// flood is not started again.
    void CreateNeighborship();
    /// Floods from `item` over same-coloured cubes (left, up, right, down), never beyond the far row, through gap
    /// cells or through cubes marked destroyed this frame, and labels the group with `neighborshipId`.
    void FindNeighbors(Tavro::Ecs::Entity item, int neighborshipId, const Tavro::Grid::GridComp& board,
                       const GameGridComp& window);

    std::unordered_set<Tavro::Ecs::Entity> visitedEntities;
    std::deque<Tavro::Ecs::Entity> entitiesToCheck;
};

}  // namespace Game
