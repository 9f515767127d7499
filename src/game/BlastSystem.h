#pragma once
// BlastSystem: floods same-coloured touching cubes from a placed cube or a cube whose fall ended, and destroys a
// group in a timed wave: collected for the objectives, animated, one haptic and one rising-pitch sound per frame,
// its cells emptied a little later and the entities destroyed after that.

#include <climits>
#include <deque>
#include <string>
#include <unordered_set>

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Tavro::Grid {
struct GridComp;
}

namespace Game {

class BlastSystem : public Tavro::Ecs::SystemBase {
public:
    /// Seconds between two rows of a wave.
    static constexpr float kRowDelay = 0.05f;
    /// Seconds between emptying a cell and destroying its cube.
    static constexpr float kDestroyAfterEmpty = 2.5f;

    /// Blast sounds since the last placement blast; sets the pitch.
    int blastCount = 0;
    /// A sound and a haptic were given in this frame; cleared in LateUpdate.
    bool blastThisFrame = false;
    /// The group of the last flood fill.
    std::unordered_set<Tavro::Ecs::Entity> visitedEntities;
    std::deque<Tavro::Ecs::Entity> entitiesToCheck;
    /// Used only by FindNeighbourEntitiesInFallingEntitiesCount.
    std::unordered_set<Tavro::Ecs::Entity> visitedEntities2;

    /// The placement blast of every hook with a BlastComp (the comp is removed and the hook's list emptied);
    /// then, once every fall has finished, the combo test of each cube whose fall ended, and the fall labels and
    /// end-of-fall tags are cleared.
    void Update();
    void LateUpdate();
    /// Floods from gridPos in carryingEntity's colour; two or more members restart the pitch and blast.
    void HandleBlast(Engine::Vector2Int gridPos, Tavro::Ecs::Entity carryingEntity);
    /// Floods from gridPos in itemEntity's colour; more than one member mixing fall groups blasts (the pitch goes
    /// on rising).
    void HandleComboBlast(Engine::Vector2Int gridPos, Tavro::Ecs::Entity itemEntity);
    /// Whether the last group mixes fall labels: a member without one, or two different ones.
    [[nodiscard]] bool HasDifferentIdNeighbor() const;
    /// Starts the destroy routine of every member of the last group not already blasted, row by row from the
    /// group's row nearest the hook, and marks them (destroyedThisFrame, DestroyNotFinishedComp, ItemComp gone).
    void HandleDestroy(const Tavro::Grid::GridComp& gridComp, float blastDelay, float delayAfterBlast);
    /// The smallest row among the members not yet blasted; INT_MAX when there is none.
    [[nodiscard]] static int FindFirstAndLastRowIndices(const Tavro::Grid::GridComp& gridComp,
                                                        const std::unordered_set<Tavro::Ecs::Entity>& entities);
    /// The cell of a world point; (0, 0) without a grid entity.
    [[nodiscard]] Engine::Vector2Int GetGridPos(Engine::Vector3 worldPos);
    [[nodiscard]] int GetRow(Engine::Vector3 worldPos) { return GetGridPos(worldPos).y; }
    /// One cube's blast: waits delayTime, is collected and animated, gives the frame's sound and haptic, waits
    /// delayAfter, empties its cell, waits 2.5 s and destroys the cube. A cube destroyed meanwhile ends it.
    [[nodiscard]] Engine::Enumerator DestroyLaterRoutine(float delayTime, float delayAfter,
                                                         Tavro::Ecs::Entity itemEntity, std::string itemType);
    /// Nothing calls it: the size of the group around selfEntity that stops at cubes whose fall ended and takes
    /// in (without following) occupants that are no cubes.
    [[nodiscard]] int FindNeighbourEntitiesInFallingEntitiesCount(Tavro::Ecs::Entity selfEntity);

private:
    /// Fills visitedEntities with the group of `colour` around the occupant of gridPos.
    void FloodFill(Engine::Vector2Int gridPos, const std::string& colour);
    void PlayBlastFeedback();
};

}  // namespace Game
