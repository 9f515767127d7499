/*
 * Shows a hand sliding along a path, over and over, while watching finger 0 for a swipe in one
 * direction. The hand alternates between walking and waiting at the end, with one flag choosing
 * the branch. Input is handled after the hand, and until the right swipe comes the finger's
 * movement is hidden from whatever reads it later in the frame.
 */
#include "tutorial/SwipeTutorial.h"

#include <utility>

#include "core/PathMath2D.h"
#include "ecs/Filter.h"
#include "engine/Time.h"
#include "input/FingerInput.h"
#include "tutorial/HandStepTime.h"
#include "tutorial/TutorialHandComp.h"
#include "tutorial/TutorialUtils.h"

namespace kq_tutorial_test {

using Tavro::Core::PathMath2D;
using Tavro::Input::Finger;
using Tavro::Input::FingerInput;
using Tavro::Tutorial::HandStepTime;
using Tavro::Tutorial::TutorialHandComp;
using Tavro::Tutorial::TutorialUtils;

SwipeTutorial::SwipeTutorial(Tavro::Ecs::World& world, Engine::Vector2Int targetDirection,
                             std::vector<Engine::Vector2> pathScreen, float handSpeedInCM)
    : targetDirection(targetDirection),
      world(&world),
      text(GetTextFromDir(targetDirection)),
      swipeDetector(Tavro::Input::SwipeDetector::New(true, 0.1f)),
      pathScreen(std::move(pathScreen)),
      handStartPosPathWalker(PathMath2D::GetStartWalker(this->pathScreen)),
      handSpeedInScreen(TutorialUtils::CMtoScreen(handSpeedInCM)),
      waitTimer(0.5f) {}

std::string SwipeTutorial::GetTextFromDir(Engine::Vector2Int dir) {
    if (dir.x == 0 && dir.y == 1) return "UP";
    if (dir.x == 0 && dir.y == -1) return "DOWN";
    if (dir.x == -1 && dir.y == 0) return "LEFT";
    if (dir.x == 1 && dir.y == 0) return "RIGHT";
    return "";
}

void SwipeTutorial::Update() {
    UpdateHand();

    Finger finger = FingerInput::Default();
    // Detection has to come before oldPos is overwritten below, because it needs the frame's
    // movement.
    const Engine::Vector2 dir = swipeDetector.DetectSwipe(finger).DirVec2i();
    if (dir == targetDirection) {
        done = true;
        // Leaving here keeps the finger's movement, so the matching swipe itself still reaches
        // later readers.
        return;
    }
    // Erase the frame's movement for everyone who reads finger 0 after this.
    finger.oldPos = finger.pos;
    FingerInput::SetDefault(finger);
}

void SwipeTutorial::UpdateHand() {
    // One step per hand entity: a world without a hand leaves the demonstration where it is.
    Tavro::Ecs::FilterExtensions::Q(*world).Include<TutorialHandComp>().For([&](TutorialHandComp&) { StepHand(); });
}

void SwipeTutorial::StepHand() {
    const float dt = Engine::Time::Delta();
    if (handInReturnState) {
        // The wait uses the plain frame time, not HandStepTime. At 0.02 s a frame, 0.5 s takes
        // about 25 frames.
        if (waitTimer.Update(dt)) {
            handInReturnState = false;
            // Rearmed now so that the next pause lasts its full time; walking resumes with the
            // next step.
            waitTimer.Restart();
        }
        return;
    }
    TutorialUtils::ClickHand(*world);
    const bool ranPastEnd =
        PathMath2D::Walk(pathScreen, handCurrentPosPathWalker, handSpeedInScreen * HandStepTime(dt));
    TutorialUtils::MoveHand(*world, handCurrentPosPathWalker.currentPosition);
    if (ranPastEnd) {
        // The hand stays drawn at the end while it waits; the next walk starts from the start walker.
        handInReturnState = true;
        handCurrentPosPathWalker = handStartPosPathWalker;
    }
}

}  // namespace kq_tutorial_test
