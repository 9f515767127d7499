#pragma once
// DropSystem: writes the cubes of a put into their cells, then either marks the hook for the blast test (a
// same-coloured neighbour) or pushes the play window back toward the hook by the rows the cubes reach before it.

#include <array>
#include <string>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Game {

class DropSystem : public Tavro::Ecs::SystemBase {
public:
    /// For every hook with a DropComp: a put back into the column of the last take is only placed; otherwise a
    /// same-coloured neighbour leaves the cubes on the hook's list with a BlastComp (the blast empties the list),
    /// and without one the cubes are placed with the window shift. The DropComp is removed either way.
    void Update();
    /// The cell of a world point on the grid entity's board; (0, 0) without a grid entity.
    [[nodiscard]] Engine::Vector2Int GetGridPos(Engine::Vector3 worldPos);
    /// Whether a cube of `itemType` lies left, up or right of gridPos, or left or right of the cells of the
    /// other count - 1 carried cubes (gridPos.y - 1, ... toward the hook), those before the entry row left out.
    /// Gap cells, non-cubes, cells outside the grid and rows beyond the far row never match. False without a grid.
    [[nodiscard]] bool HasMergeableNeighbour(Engine::Vector2Int gridPos, int count, const std::string& itemType);
    /// Writes each cube into the cell at its world position.
    void PlaceOnlyBeforeBlast(const std::vector<Tavro::Ecs::Entity>& carryingEntities);
    /// Writes the cubes like PlaceOnlyBeforeBlast, then moves the play window (and the cameras) toward the hook
    /// by as many rows as the cubes reach before the entry row read before the first write.
    void PlaceAndDropExtraItems(const std::vector<Tavro::Ecs::Entity>& carryingEntities);
    /// Left (x - 1, y), up (x, y + 1), right (x + 1, y) of pos.
    [[nodiscard]] static std::array<Engine::Vector2Int, 3> IterateNeighbourNoDown(Engine::Vector2Int pos) noexcept;
    /// The same three cells; named for the rows of the other carried cubes, whose up cell is still empty.
    [[nodiscard]] static std::array<Engine::Vector2Int, 3> IterateNeighbourNoUpDown(Engine::Vector2Int pos) noexcept;

private:
    /// Nothing calls these: a put that only places, and a drop-off path that knocks a cube off the board.
    void PlaceOnly(const std::vector<Tavro::Ecs::Entity>& carryingEntities);
    /// Waits delayTime, empties the item's cell, sends its detached model off with a random push and destroys the
    /// item entity; the model follows 5 s later. The particle template is not used.
    [[nodiscard]] Engine::Enumerator DestroyLaterRoutine(Engine::Ref<Engine::GameObject> particlePrefab,
                                                         float delayTime, Tavro::Ecs::Entity itemEntity);
    struct Push {
        Engine::Vector3 force;
        Engine::Vector3 torque;
    };
    /// The push of a knocked-off model: an impulse (random in [-2, 2], 0, random in [-2, -1]) and a torque
    /// (0, 0, random in [-2, 2]). The engine has no rigid bodies: DestroyModelLaterRoutine moves the model by it.
    [[nodiscard]] static Push AddRigidBodyAndDrop();
    /// Moves the model by the push (unit mass, under gravity) for delayTime, then destroys it.
    [[nodiscard]] static Engine::Enumerator DestroyModelLaterRoutine(float delayTime,
                                                                     Engine::Ref<Engine::Transform> model, Push push);
};

}  // namespace Game
