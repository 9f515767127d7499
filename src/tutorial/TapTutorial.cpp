/*
 * Shows a hand tapping a point until the player presses there, and can keep presses elsewhere from
 * the rest of the game. A frame takes one of two ways: a new press is judged and may be rewritten
 * or swallowed, and otherwise the hand's cycle advances.
 */
#include "tutorial/TapTutorial.h"

#include <utility>

#include "engine/Time.h"
#include "input/FingerInput.h"
#include "tutorial/TutorialUtils.h"

namespace kq_tutorial_test {

using Tavro::Input::Finger;
using Tavro::Input::FingerInput;
using Tavro::Tutorial::TutorialUtils;

TapTutorial::TapTutorial(Tavro::Ecs::World& world, Engine::Vector2 clickPosScreen, bool forceInput,
                         float minDistanceToTargetPointInCM, float upDuration, float hoverDuration,
                         TapTutorialCondition condition, bool useUnscaledDeltaTime)
    : clickPosScreen(clickPosScreen),
      world(&world),
      clickTimer(upDuration + hoverDuration),
      upDuration(upDuration),
      minDistanceToTargetPointInScreen(TutorialUtils::CMtoScreen(minDistanceToTargetPointInCM)),
      forceInput(forceInput),
      useUnscaledDeltaTime(useUnscaledDeltaTime),
      condition(std::move(condition)) {}

bool TapTutorial::PressCounts() const {
    // A given condition replaces the distance test entirely, so the press may then lie anywhere on
    // screen.
    if (condition) return condition();
    // The comparison is strict: with a radius of 40 pixels, a press 40 away is refused, and a
    // radius of 0 accepts none.
    return Engine::Vector2::Distance(clickPosScreen, FingerInput::Default().pos) < minDistanceToTargetPointInScreen;
}

void TapTutorial::Update() {
    Finger finger = FingerInput::Default();
    if (finger.downThisFrame) {
        if (PressCounts()) {
            done = true;
            // The rest of the frame sees the tap exactly on the target.
            finger.pos = clickPosScreen;
            FingerInput::SetDefault(finger);
        } else if (forceInput) {
            FingerInput::ResetAll();
        }
        return;
    }

    TutorialUtils::CycleHand(*world, clickPosScreen, clickTimer, upDuration,
                             useUnscaledDeltaTime ? Engine::Time::UnscaledDelta() : Engine::Time::Delta());
}

}  // namespace kq_tutorial_test
