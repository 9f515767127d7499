/*
 * Handles a hook's shot along a column of the board and its way back. A ReleaseHookComp request
 * starts a trip: an empty hook flies to a run of cubes of one colour and Take hangs them on it,
 * while a loaded one flies to the free end of the column and Put sets them down. The trip is a
 * tween on the hook, with Take or Put as its middle callback and EndReturn as its last, so each of
 * them checks again that the hook is alive. takeXIndex keeps the column of the last take for the
 * next put.
 */
#include "game/HookAndReleaseSystem.h"

#include <cmath>

#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "core/Routine.h"
#include "ecs/CreateEntityExtensions.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "game/GameGridComp.h"
#include "game/GameSettings.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/MoveCountSystem.h"
#include "game/PrefabReferences.h"
#include "game/ProjectionSystem.h"
#include "game/ShotComponents.h"
#include "game/TransformPositionInterpolation.h"
#include "game/VerletSystem.h"
#include "game/grid/GridComp.h"
#include "misc/EntityCoroutineExtensions.h"
#include "tween/EntityTweenExtensions.h"
#include "tween/PositionInterpolationExtensions.h"
#include "tween/TweenRunner.h"

namespace Game {

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::GameObjectEntityCreation;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;

/// A copy of the board's GridComp (copies share the cells) and its play window.
struct Board {
    GridComp grid;
    GameGridComp window{};
    bool found = false;
};

// If several grids match, the last one visited wins; with none, found stays false and the grid
// stays default.
Board FindBoard(const Tavro::Ecs::SystemBase& system) {
    Board board;
    system.Q().For([&board](GridComp& grid, GameGridComp& window) {
        board.grid = grid;
        board.window = window;
        board.found = true;
    });
    return board;
}

bool IsCube(Entity e) { return !e.IsNull() && e.IsAlive() && e.HasComponent<ItemComp>(); }

Engine::Transform* TransformOrNull(Entity e) {
    if (!e.IsAlive() || !e.HasComponent<TransformComp>()) return nullptr;
    return e.GetComponent<TransformComp>().transform.Get();
}

}  // namespace

Vector3 HookAndReleaseSystem::GetWorldPos(Vector2Int gridPos) {
    return FindBoard(*this).grid.GridPosToWorldPos(gridPos);
}

// Scans the hook's column from the entry row: the first occupied cell must hold a cube, and the
// target is the far end of that cube's run of one colour. With entry row 1, far row 5, red at 3
// and 4 and blue at 5, the target is row 4.
bool HookAndReleaseSystem::GetTargetGridPos(Vector3 hookCurrentPos, Vector2Int& targetGridPos) {
    Board board = FindBoard(*this);
    if (!board.found) return false;
    const int x = board.grid.WorldPosToGridPos(hookCurrentPos).x;
    const int entry = board.window.EntryRow();
    const int far = board.window.FarRow();
    int y0 = entry;
    while (y0 <= far && board.grid.IsEmpty(x, y0)) ++y0;
    if (y0 > far) return false;
    const Entity first = board.grid.GetCell(x, y0);
    if (!IsCube(first)) return false;
    const std::string colour = first.GetComponent<ItemComp>().itemType;
    int y1 = y0;
    while (y1 + 1 <= far) {
        const Entity next = board.grid.GetCell(x, y1 + 1);
        if (!IsCube(next) || next.GetComponent<ItemComp>().itemType != colour) break;
        ++y1;
    }
    targetGridPos = {x, y1};
    return true;
}

Vector2Int HookAndReleaseSystem::GetLastEmptyGridPos(Vector3 hookCurrentPos) {
    Board board = FindBoard(*this);
    const int x = board.grid.WorldPosToGridPos(hookCurrentPos).x;
    // Stops at the first occupied row: with entry row 1 and row 3 the first one occupied, the
    // result is row 2. An empty column gives the far row.
    for (int c = board.window.EntryRow() - 1; c <= board.window.FarRow(); ++c)
        if (!board.grid.IsEmpty(x, c)) return {x, c - 1};
    return {x, board.window.FarRow()};
}

// Goes from gridPos back toward the entry row, so the farthest cube comes first; Take and Put rely
// on that order when they space the cubes.
std::vector<Entity> HookAndReleaseSystem::GetEntitiesAtGridPos(Vector2Int gridPos) {
    Board board = FindBoard(*this);
    std::vector<Entity> run;
    // Only cubes: a blasted cube's cell may already hold something else in the frame its fall has not started.
    for (int y = gridPos.y; y >= board.window.EntryRow(); --y) {
        const Entity occupant = board.grid.GetCell(gridPos.x, y);
        if (!IsCube(occupant)) break;
        run.push_back(occupant);
    }
    return run;
}

void HookAndReleaseSystem::SetEmptyAtGridPositions(Vector2Int gridPos, int count) {
    Board board = FindBoard(*this);
    for (int i = 0; i < count; ++i) board.grid.SetEmpty(gridPos.x, gridPos.y - i);
}

void HookAndReleaseSystem::Update() {
    bool fallFinished = true;
    Q().For([&](Tavro::Grid::GridFallStatusComp& status, GameGridComp&) { fallFinished = status.isFallingFinished; });
    const auto settings = GetInjection<GameSettings>();
    const GameSettings gameSettings = settings != nullptr ? *settings : GameSettings{};
    Engine::Ref<Engine::Transform> followTransform;
    Q().For([&](HookInputFollowComp&, TransformComp& transform) { followTransform = transform.transform; });

    const auto prefabs = GetInjection<PrefabReferences>();
    const auto ShootSound = [&prefabs] { return prefabs ? prefabs->arrowShootAudioPrefab.Get() : nullptr; };
    Q().Include<ReleaseHookComp>().For([&](Entity hook, HookComp& hookComp, TransformComp& transform) {
        // Taken off before any check, so a refused request is dropped and not tried again in the
        // next frame.
        hook.RemoveComponent<ReleaseHookComp>();
        Engine::Transform* t = transform.transform.Get();
        // A lift accepted in the frame the last blasted cell emptied would fly at a board about to fall.
        if (t == nullptr || !fallFinished) return;
        const Vector3 p = t->position();
        const auto carried = hookComp.carryingEntities;
        const int n = carried != nullptr ? static_cast<int>(carried->size()) : 0;
        Vector3 e;
        std::function<void()> atTop;
        if (n > 0) {
            const Vector2Int first = GetLastEmptyGridPos(p);
            // Cube i goes to row first.y - i. With first.y at 2, two cubes end at row 1 and are
            // accepted; a third would need row 0.
            if (first.y - (n - 1) < 1) return;  // the cubes would leave the grid; they stay on the hook
            PlaySound(ShootSound());
            e = GetWorldPos({first.x, first.y - 1});
            hook.AddComponent(MoveHookComp{});
            // True when the cubes go back to the column they were taken from, in which case Put
            // charges no move.
            const bool placeOnly = takeXIndex == first.x;
            DestroyGhosts();
            hook.AddComponent(MovingUpComp{});
            Get<VerletSystem>().AddForce();
            SetTrail(hook, true);
            Get<ProjectionSystem>().ResetDistance();
            atTop = [this, hook, first, placeOnly] { Put(hook, first, placeOnly); };
        } else {
            Vector2Int target;
            if (!GetTargetGridPos(p, target)) return;
            takeXIndex = target.x;
            const Vector3 w = GetWorldPos(target);
            hook.AddComponent(MoveHookComp{});
            hook.AddComponent(MovingUpComp{});
            Get<VerletSystem>().AddForce();
            SetTrail(hook, true);
            Get<ProjectionSystem>().ResetDistance();
            PlaySound(ShootSound());
            // Take hangs the first cube 0.55 below the hook, so stopping 0.55 above the target
            // cell picks it up without a jump.
            e = {w.x, w.y + 0.55f, w.z};
            atTop = [this, hook, target] { Take(hook, target); };
        }
        // Distance over speed gives the time: 3 across and 4 up is 5 units, which at speed 20
        // takes 0.25. The way back uses the same duration.
        const float d = std::sqrt((e.x - p.x) * (e.x - p.x) + (e.y - p.y) * (e.y - p.y)) / gameSettings.inputSpeed;
        auto runner = Tavro::Tween::EntityTweenExtensions::Tween(hook, false);
        Tavro::Tween::MoveTo(*runner, d, {e.x, e.y, p.z},
                             Tavro::Tween::Easing::GetEasingFunction(gameSettings.goingUpEasing));
        // The callback sits between the two moves, so the cubes are taken or put down before the
        // hook turns back.
        runner->AddCallback(std::move(atTop));
        TransformPositionInterpolationExtensions::MoveToTransformYOnly(
            *runner, d, followTransform, Tavro::Tween::Easing::GetEasingFunction(gameSettings.goingDownEasing));
        runner->AddCallback([this, hook] { EndReturn(hook); });
    });
}

void HookAndReleaseSystem::Take(Entity hook, Vector2Int target) {
    if (!hook.IsAlive()) return;
    const auto prefabs = GetInjection<PrefabReferences>();
    PlaySound(prefabs ? prefabs->arrowWithCubeBackAudioPrefab.Get() : nullptr);
    // Read on arrival, not at launch, and before the cells are emptied, because the run is found
    // through those cells.
    const std::vector<Entity> run = GetEntitiesAtGridPos(target);
    const int count = static_cast<int>(run.size());
    SetEmptyAtGridPositions(target, count);
    Tavro::Ecs::CreateEntityExtensions::CreateEntity(world(), DoNotUpdateIndexDownComp{});
    SetTrail(hook, false);
    auto& hookComp = hook.GetComponent<HookComp>();
    Engine::Transform* hookTransform = TransformOrNull(hook);
    for (int i = 0; i < count; ++i) {
        if (Engine::Transform* cube = TransformOrNull(run[static_cast<std::size_t>(i)])) {
            cube->SetParent(hookTransform);
            // Set after SetParent because it is relative to the parent. The cubes hang at -0.55,
            // -1.55, -2.55, which matches the rows they came from when a cell is 1 high.
            cube->localPosition = {0.0f, -static_cast<float>(i) - 0.55f, 0.0f};
        }
        hookComp.carryingEntities->push_back(run[static_cast<std::size_t>(i)]);
    }
    DestroyGhosts();
    // The old routine has to end before a new one starts, since both would work on
    // projectionEntities.
    if (projectionRoutineEntity.IsAlive()) projectionRoutineEntity.Destroy();
    for (const Entity cube : *hookComp.carryingEntities)
        if (IsCube(cube)) cube.GetComponent<ItemComp>().isCollectedAnimationPlayed = false;
    if (count > 0) {
        const std::string colour = hookComp.carryingEntities->front().GetComponent<ItemComp>().itemType;
        projectionRoutineEntity = Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(
            *this, CreateProjections(target, count, colour));
    }
    // Changes to the hook's own components come last: they can move its storage, and hookComp
    // refers into it.
    hook.RemoveComponent<MovingUpComp>();
    hook.AddComponent(MovingDownComp{});
}

// Places the cubes' transforms only: it neither writes board cells nor empties the carrying list,
// and it leaves CubeReleaseComp with the column on the hook.
void HookAndReleaseSystem::Put(Entity hook, Vector2Int first, bool placeOnly) {
    if (!hook.IsAlive()) return;
    const auto prefabs = GetInjection<PrefabReferences>();
    PlaySound(prefabs ? prefabs->cubeDropAudioPrefab.Get() : nullptr);
    SetTrail(hook, false);
    const auto& carried = *hook.GetComponent<HookComp>().carryingEntities;
    for (std::size_t i = 0; i < carried.size(); ++i) {
        Engine::Transform* cube = IsCube(carried[i]) ? TransformOrNull(carried[i]) : nullptr;
        if (cube == nullptr) continue;
        cube->SetParent(nullptr);
        // A skipped cube still uses up its index: with first.y at 5, a dead second cube leaves row
        // 4 free and the third goes to row 3.
        cube->SetPosition(GetWorldPos({first.x, first.y - static_cast<int>(i)}));
    }
    if (!placeOnly) {
        const auto moves = Q().Singleton<MoveCountComp>();
        if (moves.IsValid()) {
            MoveCountComp& count = moves.ref1();
            --count.moveCount;
            count.UpdateMoveCountText();
        }
    }
    // Removes the marker entity created by Take, which has been there while the cubes were
    // carried.
    Q().Include<DoNotUpdateIndexDownComp>().DestroyAll();
    hook.AddComponent(DropComp{{}, placeOnly});
    hook.AddComponent(CubeReleaseComp{{}, first.x});
    hook.AddComponent(MovingDownComp{});
    hook.RemoveComponent<MovingUpComp>();
}

void HookAndReleaseSystem::EndReturn(Entity hook) {
    if (hook.IsAlive()) {
        hook.RemoveComponent<MoveHookComp>();
        hook.RemoveComponent<MovingDownComp>();
    }
    // Called even when the hook is gone, as the counterpart of ResetDistance at launch.
    Get<ProjectionSystem>().StartDistanceIncreaseRoutine();
}

void HookAndReleaseSystem::DestroyGhosts() {
    for (const Entity ghost : projectionEntities)
        if (ghost.IsAlive()) ghost.Destroy();
    // Clearing the list also stops a waiting CreateProjections, which compares the list's size
    // with its count.
    projectionEntities.clear();
}

void HookAndReleaseSystem::SetTrail(Entity hook, bool emitting) {
    if (Engine::TrailRenderer* trail = hook.GetComponent<HookComp>().trailRenderer.Get()) trail->emitting = emitting;
}

void HookAndReleaseSystem::PlaySound(Engine::GameObject* prefab) {
    if (prefab != nullptr) (void)GameObjectEntityCreation::InstantiatePooled(world(), prefab);
}

// itemType is taken by value because the coroutine goes on after Take has returned and its local
// string is gone. The ghosts are all made at zero scale first, then shown one by one with a wait
// of 0.025 between them.
Engine::Enumerator HookAndReleaseSystem::CreateProjections(Vector2Int gridPos, int count, std::string itemType) {
    const auto prefabs = GetInjection<PrefabReferences>();
    Engine::GameObject* ghostPrefab = nullptr;
    if (prefabs != nullptr) {
        const auto found = prefabs->itemProjectionPrefabsDict.find(itemType);
        if (found != prefabs->itemProjectionPrefabsDict.end()) ghostPrefab = found->second.Get();
    }
    if (ghostPrefab == nullptr || count <= 0) co_return;
    for (int i = 0; i < count; ++i) {
        const Entity ghost = GameObjectEntityCreation::Instantiate(world(), ghostPrefab,
                                                                   GetWorldPos({gridPos.x, gridPos.y - i}),
                                                                   Engine::Quaternion::identity);
        projectionEntities.push_back(ghost);
        if (Engine::Transform* t = TransformOrNull(ghost)) t->localScale = Vector3::zero;
    }
    for (int i = 0; i < count; ++i) {
        // The ghosts may be destroyed during a wait, so the size is tested again before each index
        // into the list.
        if (static_cast<int>(projectionEntities.size()) != count) co_return;
        const Entity ghost = projectionEntities[static_cast<std::size_t>(i)];
        if (Engine::Transform* t = TransformOrNull(ghost)) {
            t->localScale = Vector3::one;
            if (auto* animator = t->gameObject()->GetComponentInChildren<Engine::Animator>())
                animator->Play("Base Layer.CollectedCube");
        }
        co_yield Tavro::Core::Routine::Wait(0.025f);
    }
}

}  // namespace Game
