/*
 * Ties the hook and the follow target together in two steps per frame. First the target's x is
 * written onto the hook, then, while a MovingUpComp exists, the target itself glides toward its
 * column centre. Because the hook is written first, it shows each glide step one frame later.
 */
#include "game/HookInputFollowSystem.h"

#include <limits>

#include "bridge/TransformComp.h"
#include "engine/Time.h"
#include "game/GameGridComp.h"
#include "game/HookComp.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"

namespace Game {

using Engine::Vector3;
using Tavro::EcsOrvex::TransformComp;

void HookInputFollowSystem::Update() {
    const Vector3 desired = GetDesiredPos();
    // A hook with ReleaseHookComp keeps its x; y and z are written back unchanged.
    Q().Exclude<ReleaseHookComp>().For([desired](HookComp&, TransformComp& transform) {
        Engine::Transform* t = transform.transform.Get();
        if (t == nullptr) return;
        const Vector3 p = t->position();
        t->SetPosition({desired.x, p.y, p.z});
    });
    bool rising = false;
    Q().For([&rising](MovingUpComp&) { rising = true; });
    if (rising) SetPosX(GetDesiredSnapPos().x);
}

Vector3 HookInputFollowSystem::GetDesiredPos() {
    Vector3 desired{};
    Q().For([&desired](HookInputFollowComp&, TransformComp& transform) {
        if (const Engine::Transform* t = transform.transform.Get()) desired = t->position();
    });
    return desired;
}

Vector3 HookInputFollowSystem::GetDesiredSnapPos() {
    const Vector3 desired = GetDesiredPos();
    // Without a game grid the target's own position is returned, so the pull has nowhere to go.
    Vector3 snapped = desired;
    Q().For([&](Tavro::Grid::GridComp& grid, GameGridComp&) { snapped = grid.SnapWorldPos(desired); });
    return snapped;
}

void HookInputFollowSystem::SetPosX(float x) {
    Q().For([this, x](HookInputFollowComp&, TransformComp& transform) {
        Engine::Transform* t = transform.transform.Get();
        if (t == nullptr) return;
        const Vector3 p = t->position();
        // The velocity must persist between frames for a smooth approach. Passing p's own y and z
        // as the goal leaves x as the axis to close.
        t->SetPosition(Vector3::SmoothDamp(p, {x, p.y, p.z}, inputUpVel, 0.1f,
                                           std::numeric_limits<float>::infinity(), Engine::Time::Delta()));
    });
}

}  // namespace Game
