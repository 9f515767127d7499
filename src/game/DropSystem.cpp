/*
 * Settles the cubes a hook has just put down. Update takes each hook's DropComp and picks one of
 * three ways: place only, place and mark the hook for a blast, or place and pull the window back.
 * Cells are worked out from the cubes' world positions, so the cubes must already stand where they
 * belong. The colour test runs before any cell is written, and the carried list is emptied here
 * except on the blast way, where the blast still needs it.
 */
#include "game/DropSystem.h"

#include "bridge/TransformComp.h"
#include "core/Routine.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "game/CameraMovementSystem.h"
#include "game/GameGridComp.h"
#include "game/GridFallComponents.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "misc/EntityCoroutineExtensions.h"

namespace Game {

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;

// Null for a dead entity, one without a TransformComp or one whose transform is gone, so callers
// need a single test before using a position.
Engine::Transform* TransformOrNull(Entity e) {
    if (!e.IsAlive() || !e.HasComponent<TransformComp>()) return nullptr;
    return e.GetComponent<TransformComp>().transform.Get();
}

}  // namespace

void DropSystem::Update() {
    Q().For([this](Entity hook, HookComp& hookComp, DropComp& drop) {
        hook.RemoveComponent<DropComp>();
        // Without a list there is nothing to place, and no later step may dereference it.
        if (hookComp.carryingEntities == nullptr) return;
        std::vector<Entity>& carried = *hookComp.carryingEntities;
        if (drop.placeOnly) {
            PlaceOnlyBeforeBlast(carried);
            carried.clear();
            return;
        }
        // The put never leaves an empty list; an empty one has no cube to test.
        if (carried.empty()) return;
        const Entity first = carried.front();
        Engine::Transform* firstTransform = TransformOrNull(first);
        // Without a position or an item type there is nothing to compare, so the blast test is
        // skipped and the cubes are simply placed.
        if (firstTransform == nullptr || !first.HasComponent<ItemComp>()) {
            PlaceAndDropExtraItems(carried);
            carried.clear();
            return;
        }
        // The first cube is the one farthest from the hook; the cells of the others are counted
        // down from its row.
        const Vector2Int g = GetGridPos(firstTransform->position());
        const std::string colour = first.GetComponent<ItemComp>().itemType;
        // Must come before the cubes are written: the second cube's up cell is the first cube's
        // own cell, so carried cubes already on the board would match each other. Its colour
        // stands for the whole list.
        if (HasMergeableNeighbour(g, static_cast<int>(carried.size()), colour)) {
            PlaceOnlyBeforeBlast(carried);
            // The blast floods from the first cube and empties the list itself.
            hook.AddComponent(BlastComp{});
            return;
        }
        PlaceAndDropExtraItems(carried);
        carried.clear();
    });
}

Vector2Int DropSystem::GetGridPos(Vector3 worldPos) {
    Vector2Int cell{0, 0};
    Q().For([&](GridComp& grid, GameGridComp&) { cell = grid.WorldPosToGridPos(worldPos); });
    return cell;
}

std::array<Vector2Int, 3> DropSystem::IterateNeighbourNoDown(Vector2Int pos) noexcept {
    return {Vector2Int{pos.x - 1, pos.y}, Vector2Int{pos.x, pos.y + 1}, Vector2Int{pos.x + 1, pos.y}};
}

// The up cell does no harm in the test, as it belongs to the next carried cube and is not yet
// written.
std::array<Vector2Int, 3> DropSystem::IterateNeighbourNoUpDown(Vector2Int pos) noexcept {
    return IterateNeighbourNoDown(pos);
}

bool DropSystem::HasMergeableNeighbour(Vector2Int gridPos, int count, const std::string& itemType) {
    bool found = false;
    Q().For([&](GridComp& grid, GameGridComp& window) {
        const int entry = window.EntryRow();
        const int far = window.FarRow();
        // Bounds are tested before the cell is read, and the components only after the occupant is
        // known to be alive.
        const auto matches = [&](Vector2Int n) {
            // The flood fill never reaches beyond the far row, so a match there would blast the carried cubes
            // alone.
            if (n.y > far || grid.Description().IsOutOfBounds(n)) return false;
            const Entity occupant = grid.GetCell(n);
            if (occupant.IsNull() || !occupant.IsAlive()) return false;
            if (occupant.HasComponent<Tavro::Grid::GridFallGapComp>() || !occupant.HasComponent<ItemComp>())
                return false;
            return occupant.GetComponent<ItemComp>().itemType == itemType;
        };
        for (const Vector2Int n : IterateNeighbourNoDown(gridPos))
            if (matches(n)) {
                found = true;
                return;
            }
        // For three cubes with the first at (2, 9), this loop looks around (2, 8) and (2, 7); the
        // first pass has already covered (1, 9), (2, 10) and (3, 9).
        for (int i = 1; i < count; ++i) {
            const int y = gridPos.y - i;
            // Rows only get smaller from here, so the first one before the entry row ends the
            // search.
            if (y < entry) return;
            for (const Vector2Int n : IterateNeighbourNoUpDown({gridPos.x, y}))
                if (matches(n)) {
                    found = true;
                    return;
                }
        }
    });
    return found;
}

// Leaves the window alone. Cubes without a transform are skipped, as they have no cell.
void DropSystem::PlaceOnlyBeforeBlast(const std::vector<Entity>& carryingEntities) {
    Q().For([&](GridComp& grid, GameGridComp&) {
        for (const Entity cube : carryingEntities)
            if (Engine::Transform* t = TransformOrNull(cube)) grid.SetCell(cube, grid.WorldPosToGridPos(t->position()));
    });
}

void DropSystem::PlaceOnly(const std::vector<Entity>& carryingEntities) { PlaceOnlyBeforeBlast(carryingEntities); }

void DropSystem::PlaceAndDropExtraItems(const std::vector<Entity>& carryingEntities) {
    bool hasGrid = false;
    int rowsBefore = 0;
    Q().For([&](GridComp& grid, GameGridComp& window) {
        hasGrid = true;
        const int entry = window.EntryRow();
        for (const Entity cube : carryingEntities) {
            Engine::Transform* t = TransformOrNull(cube);
            if (t == nullptr) continue;
            const Vector2Int c = grid.WorldPosToGridPos(t->position());
            // Keeps the largest reach: with entry row 5 and cubes in rows 5, 4 and 3 it ends at 2,
            // and the window moves by -2. It stays 0 when no cube lies before the entry row.
            if (c.y < entry && entry - c.y >= rowsBefore) rowsBefore = entry - c.y;
            grid.SetCell(cube, c);
        }
    });
    // Called after the query because it moves the same window; without a grid there is no window
    // to move.
    if (hasGrid) Get<CameraMovementSystem>().ForceCameraMovement(-rowsBefore);
}

Engine::Enumerator DropSystem::DestroyLaterRoutine(Engine::Ref<Engine::GameObject> /*particlePrefab*/,
                                                   float delayTime, Entity itemEntity) {
    co_yield Tavro::Core::Routine::Wait(delayTime);
    // Looked up only after the wait, since the item may have been destroyed in the meantime.
    Engine::Transform* item = TransformOrNull(itemEntity);
    if (item == nullptr) co_return;
    const Vector3 p = item->position();
    // The cell is found through the item's position, so it is emptied while the item still exists.
    Q().For([&](GridComp& grid, GameGridComp&) { grid.SetEmpty(grid.WorldPosToGridPos(p)); });
    if (item->childCount() > 0) {
        Engine::Transform* model = item->GetChild(0);
        (void)Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(
            *this, DestroyModelLaterRoutine(5.0f, model, AddRigidBodyAndDrop()));
        // Detached before the item entity is destroyed, so the model can go on falling by itself
        // for its 5 s.
        model->SetParent(nullptr);
    }
    itemEntity.Destroy();
}

DropSystem::Push DropSystem::AddRigidBodyAndDrop() {
    Push push;
    push.force = {Engine::Random::Range(-2.0f, 2.0f), 0.0f, Engine::Random::Range(-2.0f, -1.0f)};
    push.torque = {0.0f, 0.0f, Engine::Random::Range(-2.0f, 2.0f)};
    return push;
}

Engine::Enumerator DropSystem::DestroyModelLaterRoutine(float delayTime, Engine::Ref<Engine::Transform> model,
                                                        Push push) {
    constexpr float kGravity = -9.81f;
    Vector3 velocity = push.force;
    float elapsed = 0.0f;
    while (elapsed < delayTime) {
        const float dt = Engine::Time::Delta();
        elapsed += dt;
        if (model.IsNull()) co_return;
        // Speed changes before position, so gravity already counts in the first step: a 0.02 s
        // frame adds about -0.196 to velocity.y.
        velocity.y += kGravity * dt;
        model->SetPosition(model->position() + velocity * dt);
        // The torque is used directly as a turning speed in radians per second, and 57.29578
        // converts it to degrees: 2 gives about 114.6 degrees per second.
        model->SetLocalEulerAngles(model->localEulerAngles() + push.torque * (dt * 57.29578f));
        co_yield nullptr;
    }
    // Tested once more because the model may have gone during the last yield.
    if (!model.IsNull()) Engine::Destroy(model->gameObject());
}

}  // namespace Game
