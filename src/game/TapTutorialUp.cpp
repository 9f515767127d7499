/*
 * Filters the finger input for one tutorial tap and animates the hand while nothing touches.
 * Update works on a copy of the default finger and either resets the shared input or writes the
 * corrected copy back, so it must run before the code that reads that input.
 */
#include "game/TapTutorialUp.h"

#include <utility>

#include "engine/Time.h"
#include "input/FingerInput.h"
#include "tutorial/TutorialUtils.h"

namespace Game {

using Tavro::Input::FingerInput;
using Tavro::Tutorial::TutorialUtils;

TapTutorialUp::TapTutorialUp(Tavro::Ecs::World& world, Engine::Vector2 clickPosScreen, bool forceInput,
                             float minDistanceToTargetPointInCM, float upDuration, float hoverDuration,
                             TapTutorialCondition condition, bool useUnscaledDeltaTime)
    : clickPosScreen(clickPosScreen),
      world(&world),
      clickTimer(upDuration + hoverDuration),
      upDuration(upDuration),
      minDistanceToTargetPointInScreen(TutorialUtils::CMtoScreen(minDistanceToTargetPointInCM)),
      forceInput(forceInput),
      useUnscaledDeltaTime(useUnscaledDeltaTime),
      condition(std::move(condition)) {
    // The parameter of the same name has been moved from, so the member has to be tested.
    if (!this->condition) {
        // By value, so a copied step keeps a condition of its own.
        this->condition = [target = clickPosScreen, radius = minDistanceToTargetPointInScreen] {
            return Engine::Vector2::Distance(target, FingerInput::Default().pos) < radius;
        };
    }
}

void TapTutorialUp::Update() {
    Tavro::Input::Finger finger = FingerInput::Default();
    if (finger.down || finger.downThisFrame) {
        FingerInput::ResetAll();
        return;
    }
    if (finger.upThisFrame) {
        // The condition may read the shared finger itself, so it runs before the position is
        // replaced by the target.
        if (condition()) {
            done = true;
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

}  // namespace Game
