#pragma once
// SwipeTutorial: a tutorial step that shows the hand sliding along a screen path and waits for a swipe of the
// player in one direction.

#include <string>
#include <vector>

#include "core/PathWalker2D.h"
#include "core/Timer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "input/SwipeDetector.h"

namespace Tavro::Ecs {
class World;
}

namespace kq_tutorial_test {

/// A plain object its owner calls once per frame, after the finger sample (Update) and polls through `done`.
/// The path is in screen pixels and needs at least two points; the hand speed is given in centimetres per second
/// and converted with the screen density at construction. The world is borrowed and must outlive the tutorial.
class SwipeTutorial {
public:
    SwipeTutorial(Tavro::Ecs::World& world, Engine::Vector2Int targetDirection, std::vector<Engine::Vector2> pathScreen,
                  float handSpeedInCM);

    /// "UP", "DOWN", "LEFT" or "RIGHT" for the four unit grid steps, "" for any other vector.
    [[nodiscard]] static std::string GetTextFromDir(Engine::Vector2Int dir);

    /// Animates the hand, then looks for a swipe of finger 0: one in the target direction sets `done` (finger 0
    /// unchanged); otherwise finger 0 is rewritten with oldPos = pos, so later readers see no movement this frame.
    void Update();

    /// Per hand entity: walks the hand, pressed, along the path; at the end it stays there for the wait time
    /// (plus the frame that notices it is over), then starts again at the path's start.
    void UpdateHand();

    Engine::Vector2 targetDirection{};
    /// Borrowed: where the hand entities live.
    Tavro::Ecs::World* world = nullptr;
    /// Set by the swipe in the target direction; never cleared.
    bool done = false;
    /// The target direction's word; shown by nothing here (the highlight canvas's swipe panel can).
    std::string text;
    /// One swipe per touch, 0.1 inch in one frame.
    Tavro::Input::SwipeDetector swipeDetector;
    std::vector<Engine::Vector2> pathScreen;
    /// Index 0, distance 0: becomes the path's start once walked.
    Tavro::Core::PathWalker2D handCurrentPosPathWalker{};
    Tavro::Core::PathWalker2D handStartPosPathWalker{};
    float handSpeedInScreen = 0.0f;
    /// The hand has reached the end and waits there.
    bool handInReturnState = false;
    /// The pause at the end of the path, 0.5 s.
    Tavro::Core::Timer waitTimer;

private:
    void StepHand();
};

}  // namespace kq_tutorial_test
