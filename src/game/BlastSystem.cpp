/*
 * Removes groups of touching cubes of one colour from the grid. Update starts blasts from two
 * sources, hooks with a BlastComp and cubes that finished falling; both fill visitedEntities,
 * which HandleDestroy then reads, so the fill has to come right before it. HandleDestroy marks the
 * members and starts one coroutine per cube, which animates it, empties its cell and destroys it
 * in timed steps. blastThisFrame, cleared in LateUpdate, keeps cubes that burst together to one
 * haptic and sound, and blastCount feeds the pitch of that sound.
 */
#include "game/BlastSystem.h"

#include <algorithm>

#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "core/Routine.h"
#include "engine/services/Haptics.h"
#include "game/AnimC.h"
#include "game/BlastAudioComp.h"
#include "game/FallingNeighborSystem.h"
#include "game/GameGridComp.h"
#include "game/GameSettings.h"
#include "game/GridFallComponents.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/LevelState.h"
#include "game/ObjectiveSystem.h"
#include "game/PrefabReferences.h"
#include "game/ShotComponents.h"
#include "game/Vibration.h"
#include "game/grid/GridComp.h"
#include "misc/AnimatorComp.h"
#include "misc/EntityCoroutineExtensions.h"

namespace Game {

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;
using Tavro::Grid::GridFallGapComp;

// Null stands for a null or dead entity, a missing TransformComp and a reference that yields no
// transform, so callers need a single test.
Engine::Transform* TransformOrNull(Entity e) {
    if (e.IsNull() || !e.IsAlive() || !e.HasComponent<TransformComp>()) return nullptr;
    return e.GetComponent<TransformComp>().transform.Get();
}

// The caller has to check that the entity is alive first; the item type serves as the colour.
bool IsCubeOf(Entity e, const std::string& colour) {
    return e.HasComponent<ItemComp>() && e.GetComponent<ItemComp>().itemType == colour;
}

/// A member the wave has not taken yet: alive, with a transform, not marked by an earlier test of this frame.
bool IsUnblasted(Entity e) {
    return TransformOrNull(e) != nullptr && e.HasComponent<ItemComp>() && !e.GetComponent<ItemComp>().destroyedThisFrame;
}

}  // namespace

Vector2Int BlastSystem::GetGridPos(Vector3 worldPos) {
    Vector2Int cell{0, 0};
    // The cell stays (0, 0) when no entity has both GridComp and GameGridComp.
    Q().For([&](GridComp& grid, GameGridComp&) { cell = grid.WorldPosToGridPos(worldPos); });
    return cell;
}

void BlastSystem::Update() {
    Q().Include<BlastComp>().For([this](Entity hook, HookComp& hookComp) {
        // The request is taken off first, so it is used up even when the hook carries nothing or
        // the group is too small.
        hook.RemoveComponent<BlastComp>();
        if (hookComp.carryingEntities == nullptr) return;
        std::vector<Entity>& carried = *hookComp.carryingEntities;
        // The first carried cube stands for the whole load: its cell starts the fill and its type
        // sets the colour.
        if (!carried.empty())
            if (Engine::Transform* first = TransformOrNull(carried.front()))
                HandleBlast(GetGridPos(first->position()), carried.front());
        carried.clear();
    });

    const auto levelState = GetInjection<LevelState>();
    // Returning here keeps the FallFinishedComp and NeighborshipComp marks until the fall is over,
    // so the combo test still finds them then.
    if (levelState == nullptr || !levelState->gridFallFinished) return;
    Q().Include<FallFinishedComp>().For([this](Entity cube, ItemComp&, TransformComp& transform) {
        if (Engine::Transform* t = transform.transform.Get()) HandleComboBlast(GetGridPos(t->position()), cube);
    });
    // The marks go only after every landed cube had its turn, because HasDifferentIdNeighbor reads
    // the ids of whole groups.
    Q().Include<ItemComp, FallFinishedComp>().RemoveComponentAll<FallFinishedComp>();
    Q().Include<NeighborshipComp>().RemoveComponentAll<NeighborshipComp>();
}

void BlastSystem::LateUpdate() { blastThisFrame = false; }

// Breadth-first search that leaves the group in visitedEntities, replacing the result of the
// previous fill.
void BlastSystem::FloodFill(Vector2Int gridPos, const std::string& colour) {
    visitedEntities.clear();
    entitiesToCheck.clear();
    Q().For([&](GridComp& grid, GameGridComp& window) {
        const Tavro::Grid::GridDescription description = grid.Description();
        // The start occupant is not compared with the colour, only its neighbours are; a null one
        // is dropped by IsUnblasted and the group stays empty.
        entitiesToCheck.push_back(grid.GetCell(gridPos));
        while (!entitiesToCheck.empty()) {
            const Entity e = entitiesToCheck.front();
            entitiesToCheck.pop_front();
            if (!IsUnblasted(e)) continue;
            // Two neighbours can queue the same cube before it is visited; the failed insert drops
            // the second copy.
            if (!visitedEntities.insert(e).second) continue;
            // Neighbours are taken around the cube's current transform position, not around the
            // cell it was found in.
            const Vector2Int p = grid.WorldPosToGridPos(TransformOrNull(e)->position());
            const int far = window.FarRow();
            for (const Vector2Int n : description.IterateNeighborPositions(p)) {
                if (n.y > far || description.IsOutOfBounds(n)) continue;
                const Entity occupant = grid.GetCell(n);
                if (occupant.IsNull() || !occupant.IsAlive()) continue;
                if (occupant.HasComponent<GridFallGapComp>() || visitedEntities.contains(occupant)) continue;
                if (IsCubeOf(occupant, colour)) entitiesToCheck.push_back(occupant);
            }
        }
    });
}

void BlastSystem::HandleBlast(Vector2Int gridPos, Entity carryingEntity) {
    if (!carryingEntity.IsAlive() || !carryingEntity.HasComponent<ItemComp>()) return;
    FloodFill(gridPos, carryingEntity.GetComponent<ItemComp>().itemType);
    if (visitedEntities.size() < 2) return;
    // A hook blast starts a new chain, while combo blasts leave the count running. With a
    // pitchChangeAmount of 0.1 and wide limits, the first sound plays at 1.0 and the next at 1.1.
    blastCount = 0;
    const auto settings = GetInjection<GameSettings>();
    const GameSettings gameSettings = settings != nullptr ? *settings : GameSettings{};
    Q().For([&](GridComp& grid, GameGridComp&) {
        HandleDestroy(grid, gameSettings.blastDelay, gameSettings.delayAfterBlast);
    });
}

void BlastSystem::HandleComboBlast(Vector2Int gridPos, Entity itemEntity) {
    if (!itemEntity.IsAlive() || !itemEntity.HasComponent<ItemComp>()) return;
    FloodFill(gridPos, itemEntity.GetComponent<ItemComp>().itemType);
    // When a second landed cube of the same group gets here, the members are already marked
    // destroyedThisFrame, so its fill is empty and the group is not destroyed twice.
    if (visitedEntities.size() <= 1 || !HasDifferentIdNeighbor()) return;
    const auto settings = GetInjection<GameSettings>();
    const GameSettings gameSettings = settings != nullptr ? *settings : GameSettings{};
    Q().For([&](GridComp& grid, GameGridComp&) {
        HandleDestroy(grid, gameSettings.blastDelay, gameSettings.delayAfterBlast);
    });
}

// Ids 3, 3, 3 give false and 3, 3, 5 give true; a member without the component also gives true. A
// group that shares one id therefore does not combo.
bool BlastSystem::HasDifferentIdNeighbor() const {
    bool haveReference = false;
    int reference = 0;
    for (const Entity member : visitedEntities) {
        if (!member.HasComponent<NeighborshipComp>()) return true;
        const int id = member.GetComponent<NeighborshipComp>().id;
        if (!haveReference) {
            haveReference = true;
            reference = id;
        } else if (id != reference) {
            return true;
        }
    }
    return false;
}

int BlastSystem::FindFirstAndLastRowIndices(const GridComp& gridComp, const std::unordered_set<Entity>& entities) {
    int minRow = INT_MAX;
    for (const Entity member : entities)
        if (IsUnblasted(member))
            minRow = std::min(minRow, gridComp.WorldPosToGridPos(TransformOrNull(member)->position()).y);
    return minRow;
}

void BlastSystem::HandleDestroy(const GridComp& gridComp, float blastDelay, float delayAfterBlast) {
    std::vector<Entity> members;
    for (const Entity member : visitedEntities)
        if (IsUnblasted(member)) members.push_back(member);
    // No row delay without a member: the row of none is INT_MAX.
    if (members.empty()) return;
    // Has to run before the loop below marks the members, since IsUnblasted would then skip them.
    const int minRow = FindFirstAndLastRowIndices(gridComp, visitedEntities);
    for (const Entity member : members) {
        const int row = gridComp.WorldPosToGridPos(TransformOrNull(member)->position()).y;
        // The burst spreads row by row from the lowest member: with minRow 2, a cube in row 4
        // waits two row delays plus blastDelay.
        const float delay = static_cast<float>(row - minRow) * kRowDelay + blastDelay;
        (void)Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(
            *this, DestroyLaterRoutine(delay, delayAfterBlast, member, member.GetComponent<ItemComp>().itemType));
        // Set before the structural changes: outside an iteration they move the entity at once.
        member.GetComponent<ItemComp>().destroyedThisFrame = true;
        member.AddComponent(DestroyNotFinishedComp{});
        // Without an ItemComp the cube can no longer join a fill, while DestroyNotFinishedComp
        // stays until its cell is emptied.
        member.RemoveComponent<ItemComp>();
    }
}

// The item type is passed by value so that the coroutine holds its own copy; HandleDestroy removes
// the ItemComp it came from.
Engine::Enumerator BlastSystem::DestroyLaterRoutine(float delayTime, float delayAfter, Entity itemEntity,
                                                    std::string itemType) {
    co_yield Tavro::Core::Routine::Wait(delayTime);
    // The entity may have gone during the wait, so it is looked up again after each one.
    Engine::Transform* transform = TransformOrNull(itemEntity);
    if (transform == nullptr) co_return;
    Vector3 position = transform->position();
    ObjectiveSystem& objectives = Get<ObjectiveSystem>();
    if (objectives.CanCollect(itemType)) objectives.CollectWithMovingObjective(itemType, position, 0.001f);
    if (itemEntity.HasComponent<Tavro::Misc::AnimatorComp>())
        if (Engine::Animator* animator = itemEntity.GetComponent<Tavro::Misc::AnimatorComp>().animator.Get())
            animator->Play(AnimC::StateHash::Base_Layer_CubeDestroy);
    if (!blastThisFrame) PlayBlastFeedback();

    co_yield Tavro::Core::Routine::Wait(delayAfter);
    // The cube may have moved meanwhile. If its transform is gone, the last known position still
    // lets the cell be emptied, which is why the alive test comes only afterwards.
    if (Engine::Transform* t = TransformOrNull(itemEntity)) position = t->position();
    Q().For([&](GridComp& grid, GameGridComp&) { grid.SetEmpty(grid.WorldPosToGridPos(position)); });
    if (!itemEntity.IsAlive()) co_return;
    itemEntity.RemoveComponent<DestroyNotFinishedComp>();

    co_yield Tavro::Core::Routine::Wait(kDestroyAfterEmpty);
    if (itemEntity.IsAlive()) itemEntity.Destroy();
}

void BlastSystem::PlayBlastFeedback() {
    Vibration::PlayHaptic(Engine::HapticType::MediumImpact);
    const auto prefabs = GetInjection<PrefabReferences>();
    if (Engine::GameObject* prefab = prefabs != nullptr ? prefabs->blastAudioPrefab.Get() : nullptr) {
        const Entity sound = Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(world(), prefab);
        if (sound.IsAlive() && sound.HasComponent<BlastAudioComp>()) {
            const BlastAudioComp& audio = sound.GetComponent<BlastAudioComp>();
            if (Engine::AudioSource* source = audio.audioSource.Get()) source->pitch = audio.PitchFor(blastCount);
        }
    }
    // Set even when no sound prefab is available, so the chain count advances with each burst
    // either way.
    blastThisFrame = true;
    ++blastCount;
}

// Counts the entity itself plus the connected cubes of its colour that have not finished falling,
// and the occupants without an ItemComp that touch them. It uses its own visited set, so a group
// held in visitedEntities is not disturbed.
int BlastSystem::FindNeighbourEntitiesInFallingEntitiesCount(Entity selfEntity) {
    visitedEntities2.clear();
    if (!IsUnblasted(selfEntity)) return 0;
    const std::string colour = selfEntity.GetComponent<ItemComp>().itemType;
    std::deque<Entity> queue{selfEntity};
    Q().For([&](GridComp& grid, GameGridComp& window) {
        const Tavro::Grid::GridDescription description = grid.Description();
        while (!queue.empty()) {
            const Entity e = queue.front();
            queue.pop_front();
            if (!IsUnblasted(e) || !visitedEntities2.insert(e).second) continue;
            const Vector2Int p = grid.WorldPosToGridPos(TransformOrNull(e)->position());
            for (const Vector2Int n : description.IterateNeighborPositions(p)) {
                if (n.y > window.FarRow() || description.IsOutOfBounds(n)) continue;
                const Entity occupant = grid.GetCell(n);
                if (occupant.IsNull() || !occupant.IsAlive()) continue;
                if (occupant.HasComponent<GridFallGapComp>() || visitedEntities2.contains(occupant)) continue;
                if (!occupant.HasComponent<ItemComp>()) {
                    // Counted but not queued, so the search does not spread through it: a cube
                    // with one falling match and one such occupant beside it gives 3.
                    visitedEntities2.insert(occupant);
                } else if (IsCubeOf(occupant, colour) && !occupant.HasComponent<FallFinishedComp>()) {
                    queue.push_back(occupant);
                }
            }
        }
    });
    return static_cast<int>(visitedEntities2.size());
}

}  // namespace Game
