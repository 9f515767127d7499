/*
 * Turns one finger into aiming and firing. While the finger is down, Update moves the follow
 * target; on the frame it lifts, a chain of checks decides whether the shot may start. A shot is
 * handed on by adding ReleaseHookComp to the hook, and that tag, together with MoveHookComp, then
 * blocks aiming.
 */
#include "game/GameInputSystem.h"

#include "bridge/TransformComp.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/LevelState.h"
#include "game/MoveCountSystem.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "input/FingerInput.h"
#include "tween/TweenComp.h"

namespace Game {

using Engine::Vector3;
using Tavro::EcsOrvex::TransformComp;

// With the first column centred at x = -2, a cell width of 1 and 5 columns, the range is -2 to 2,
// so a finger at 3.5 gives 2. Without a grid both bounds stay 0 and the result is 0.
float GameInputSystem::ClampedFingerX() {
    const float x = Tavro::Input::FingerInput::Default().HitZ(0.0f).x;
    float xmin = 0.0f;
    float xmax = 0.0f;
    Q().For([&](Tavro::Grid::GridComp& grid, GameGridComp&) {
        const auto description = grid.Description();
        xmin = description.BottomLeftGridCenter().x;
        xmax = xmin + description.cellSize.x * static_cast<float>(description.size.x - 1);
    });
    if (x < xmin) return xmin;
    if (x > xmax) return xmax;
    return x;
}

void GameInputSystem::Update() {
    const auto levelState = GetInjection<LevelState>();
    if (levelState == nullptr || levelState->state != LevelState::GameState::Game) return;

    const auto finger = Tavro::Input::FingerInput::Default();
    const bool idle = Q().Include<ReleaseHookComp>().IsEmpty() && Q().Include<MoveHookComp>().IsEmpty();
    if (finger.down) {
        if (!idle) return;
        const float x = ClampedFingerX();
        Q().For([x](HookInputFollowComp&, TransformComp& transform) {
            Engine::Transform* t = transform.transform.Get();
            if (t == nullptr) return;
            const Vector3 p = t->position();
            t->SetPosition({x, p.y, p.z});
        });
        return;
    }
    if (!finger.upThisFrame) return;

    // Starts as false, so a lift is refused when no grid entity reports its fall status.
    bool fallFinished = false;
    Q().For([&](Tavro::Grid::GridFallStatusComp& status, GameGridComp&) { fallFinished = status.isFallingFinished; });
    if (!fallFinished) return;
    int moveCount = 0;
    Q().For([&](MoveCountComp& moves) { moveCount = moves.moveCount; });
    bool loaded = false;
    Q().For([&](HookComp& hook) { loaded = hook.carryingEntities != nullptr && !hook.carryingEntities->empty(); });
    // A loaded hook may still be fired with no moves left; an empty one needs at least one move.
    if (moveCount <= 0 && !loaded) return;
    if (!Q().Include<DestroyNotFinishedComp>().IsEmpty()) return;

    const float x = ClampedFingerX();
    // A hook already travelling or still being tweened is left out, so its position is not
    // overwritten mid-flight.
    Q().Exclude<MoveHookComp, Tavro::Tween::TweenComp>().For(
        [this, x](Tavro::Ecs::Entity hook, HookComp&, TransformComp& transform) {
            Engine::Transform* t = transform.transform.Get();
            if (t == nullptr) return;
            const Vector3 p = t->position();
            // Only x follows the finger; y and z are the hook's own. The finger may have moved
            // since the last held frame, so the follow target and the hook are both set to this
            // point and start the shot aligned.
            const Vector3 shotStart{x, p.y, p.z};
            Q().For([shotStart](HookInputFollowComp&, TransformComp& follow) {
                if (Engine::Transform* f = follow.transform.Get()) f->SetPosition(shotStart);
            });
            t->SetPosition(shotStart);
            hook.AddComponent(ReleaseHookComp{});
        });
}

}  // namespace Game
