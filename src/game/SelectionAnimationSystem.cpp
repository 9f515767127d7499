/*
 * On a finger press, plays the select animation on the first occupied cell in the hook's column.
 * Update first checks that a shot is possible at all, then uses GetFirstEntity to find the cube
 * for each hook that is at rest. The grid is only read; the sole effect is on the cube's animator.
 */
#include "game/SelectionAnimationSystem.h"

#include "animation/AnimatorExtensions.h"
#include "bridge/TransformComp.h"
#include "game/AnimC.h"
#include "game/GameGridComp.h"
#include "game/HookComp.h"
#include "game/MoveCountSystem.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "input/FingerInput.h"
#include "misc/AnimatorComp.h"
#include "tween/TweenComp.h"

namespace Game {

namespace {

using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;

}  // namespace

bool SelectionAnimationSystem::GetFirstEntity(Engine::Vector3 hookCurrentPos, Entity& firstEntity) {
    firstEntity = Entity::Null;
    Q().For([&](Tavro::Grid::GridComp& grid, GameGridComp& window) {
        const int x = grid.WorldPosToGridPos(hookCurrentPos).x;
        // The scan starts one row before the entry row and ends with the far row included, so the
        // occupied cell with the lowest y wins.
        for (int y = window.EntryRow() - 1; y <= window.FarRow(); ++y)
            if (!grid.IsEmpty(x, y)) {
                firstEntity = grid.GetCell(x, y);
                // Leaves only the lambda for this grid, not the whole method.
                return;
            }
    });
    return !firstEntity.IsNull();
}

void SelectionAnimationSystem::Update() {
    if (!Tavro::Input::FingerInput::Default().down) return;
    // Starting at 1 keeps a level without a MoveCountComp from being treated as out of moves.
    int moves = 1;
    Q().For([&moves](MoveCountComp& count) { moves = count.moveCount; });
    bool carrying = false;
    Q().For([&carrying](HookComp& hook) {
        if (hook.carryingEntities != nullptr && !hook.carryingEntities->empty()) carrying = true;
    });
    // With no moves left, a hook that still carries something may go on.
    if (moves == 0 && !carrying) return;
    if (!Q().Include<DestroyNotFinishedComp>().IsEmpty()) return;
    // A hook with a MoveHookComp or a running tween is skipped, as its position is not settled.
    Q().Exclude<MoveHookComp, Tavro::Tween::TweenComp>().For([this](HookComp&, TransformComp& transform) {
        Engine::Transform* t = transform.transform.Get();
        Entity first;
        if (t == nullptr || !GetFirstEntity(t->position(), first)) return;
        if (!first.IsAlive() || !first.HasComponent<Tavro::Misc::AnimatorComp>()) return;
        Engine::Animator* animator = first.GetComponent<Tavro::Misc::AnimatorComp>().animator.Get();
        if (animator == nullptr) return;
        // A cube already in this state is left alone, so repeated presses do not restart its
        // animation.
        if (!Tavro::Animation::AnimatorExtensions::TavIsState(*animator, AnimC::StateHash::Base_Layer_SelectCube, 0))
            animator->Play(AnimC::StateHash::Base_Layer_SelectCube);
    });
}

}  // namespace Game
