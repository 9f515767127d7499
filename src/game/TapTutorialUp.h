#pragma once
// TapTutorialUp: one tap step of the game's tutorial, completed by a finger lifted over the target.

#include <functional>

#include "core/Timer.h"
#include "ecs/World.h"
#include "engine/math/Vector2.h"

namespace Game {

/// A plain object the tutorial makes per step and calls once per frame, before the game input. While no finger
/// touches, the hand hovers over the target for `upDuration` seconds and then presses for the rest of each cycle.
/// Presses and holds never reach the game; a release reaches it only when `condition` holds, and then exactly at
/// `clickPosScreen`. `world` is borrowed and must outlive the step.
class TapTutorialUp {
public:
    /// Whether the release of this frame counts as the tap.
    using TapTutorialCondition = std::function<bool()>;

    /// Without a condition, a release closer than minDistanceToTargetPointInCM to the target counts.
    TapTutorialUp(Tavro::Ecs::World& world, Engine::Vector2 clickPosScreen, bool forceInput,
                  float minDistanceToTargetPointInCM, float upDuration, float hoverDuration,
                  TapTutorialCondition condition, bool useUnscaledDeltaTime);

    /// One frame of the step; needs the finger manager (NullReferenceError before it exists).
    void Update();

    Engine::Vector2 clickPosScreen;
    Tavro::Ecs::World* world;
    Tavro::Core::Timer clickTimer;
    float upDuration;
    /// Pixels; read by the default condition only.
    float minDistanceToTargetPointInScreen;
    /// Swallow releases that do not count as well.
    bool forceInput;
    bool done = false;
    bool useUnscaledDeltaTime;
    TapTutorialCondition condition;
};

}  // namespace Game
