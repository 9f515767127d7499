#pragma once
// TapTutorial: a tutorial step that shows the hand tapping a screen point and waits for the player's tap there.

#include <functional>

#include "core/Timer.h"
#include "engine/math/Vector2.h"

namespace Tavro::Ecs {
class World;
}

namespace kq_tutorial_test {

/// A plain object its owner calls once per frame, after the finger sample (Update) and polls through `done`.
/// Geometry is in screen pixels; the radius is given in centimetres and converted with the screen density at
/// construction. The world is borrowed and must outlive the tutorial.
class TapTutorial {
public:
    /// Decides whether this frame's press of finger 0 counts as the tap.
    using TapTutorialCondition = std::function<bool()>;

    /// `condition` empty: a press counts when finger 0's pos is closer than the radius to `clickPosScreen`.
    TapTutorial(Tavro::Ecs::World& world, Engine::Vector2 clickPosScreen, bool forceInput,
                float minDistanceToTargetPointInCM, float upDuration, float hoverDuration,
                TapTutorialCondition condition = {}, bool useUnscaledDeltaTime = false);

    /// On a press of finger 0: a counted press sets `done` and is rewritten to lie exactly on the target for the
    /// rest of the frame; any other press is swallowed (all fingers reset) when `forceInput`. The hand is not
    /// animated in a press frame. Otherwise the hand hovers over the target for `upDuration`, then presses for
    /// the rest of the cycle, repeating.
    void Update();

    Engine::Vector2 clickPosScreen{};
    /// Borrowed: where the hand entities live.
    Tavro::Ecs::World* world = nullptr;
    /// Hand cycle; its duration is upDuration + hoverDuration.
    Tavro::Core::Timer clickTimer;
    float upDuration = 0.0f;
    float minDistanceToTargetPointInScreen = 0.0f;
    bool forceInput = false;
    /// Set by the counted press; never cleared.
    bool done = false;
    bool useUnscaledDeltaTime = false;
    /// Empty: the distance test (kept empty rather than bound to this object, so copies stay sound).
    TapTutorialCondition condition;

private:
    [[nodiscard]] bool PressCounts() const;
};

}  // namespace kq_tutorial_test
