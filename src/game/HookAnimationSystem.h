#pragma once
// HookAnimationSystem: the hook plays its idle state after a while without a touch.

#include "ecs/SystemBase.h"

namespace Game {

class HookAnimationSystem : public Tavro::Ecs::SystemBase {
public:
    static constexpr float idleTimeDuration = 5.0f;
    /// Seconds since finger 0 was last down.
    float idleTime = 0.0f;

    /// A held finger restarts the count; past idleTimeDuration (strictly) the count restarts and every hook with
    /// an animator plays "Base Layer.ArrowIdle".
    void Update();
};

}  // namespace Game
