#pragma once
// HookInputFollowSystem: keeps the hook's x on the follow target and, while the hook rises, settles the follow
// target on the centre of the aimed column.

#include "ecs/SystemBase.h"
#include "engine/math/Vector3.h"

namespace Game {

class HookInputFollowSystem : public Tavro::Ecs::SystemBase {
public:
    /// Smoothing velocity of the pull onto the column centre; lives as long as the level.
    Engine::Vector3 inputUpVel{};

    void Update();
    /// The follow target's world position (the last one visited); zero without one.
    [[nodiscard]] Engine::Vector3 GetDesiredPos();
    /// GetDesiredPos through the grid's snap to the nearest cell centre.
    [[nodiscard]] Engine::Vector3 GetDesiredSnapPos();
    /// One smooth-damped step (0.1 s, no speed limit) of every follow target toward x.
    void SetPosX(float x);
};

}  // namespace Game
