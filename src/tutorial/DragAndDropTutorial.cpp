/*
 * Moves a tutorial hand along a screen path and, when forcing is on, replaces the player's finger
 * with a scripted one that keeps to that path. Each Update handles input first and the hand
 * second, because the forced drag moves the point from which the hand demonstrates. The scripted
 * finger is written over finger 0, so the real one must be sampled anew before the next Update.
 */
#include "tutorial/DragAndDropTutorial.h"

#include <algorithm>
#include <utility>

#include "core/PathMath2D.h"
#include "ecs/Filter.h"
#include "engine/Time.h"
#include "engine/math/Vector3.h"
#include "input/FakeInput.h"
#include "input/FingerInput.h"
#include "tutorial/HandStepTime.h"
#include "tutorial/TutorialHandComp.h"
#include "tutorial/TutorialUtils.h"

namespace Tavro::Tutorial {

using Core::PathMath2D;
using Input::FakeInput;
using Input::Finger;
using Input::FingerInput;

// The start walker is built from this->pathScreen because the parameter of the same name has
// already been moved from; pathScreen is declared first and so is initialised first.
DragAndDropTutorial::DragAndDropTutorial(Ecs::World& world, std::vector<Engine::Vector2> pathScreen,
                                         bool forceInput, bool forceOnlyDragObject, float handMaxSpeedInCM,
                                         float handMinSpeedInCM, float maxRangeInCM, float returnSpeedMultiplier,
                                         float minDistanceToTargetPointInCM, float minDistanceToEndPosInCM)
    : world(&world),
      pathScreen(std::move(pathScreen)),
      handStartPosPathWalker(PathMath2D::GetStartWalker(this->pathScreen)),
      handMaxSpeedInScreen(TutorialUtils::CMtoScreen(handMaxSpeedInCM)),
      handMinSpeedInScreen(TutorialUtils::CMtoScreen(handMinSpeedInCM)),
      maxRangeInScreen(TutorialUtils::CMtoScreen(maxRangeInCM)),
      returnSpeedMultiplier(returnSpeedMultiplier),
      minDisToTargetPointInScreenSpace(TutorialUtils::CMtoScreen(minDistanceToTargetPointInCM)),
      minDisToEndPosInScreenSpace(TutorialUtils::CMtoScreen(minDistanceToEndPosInCM)),
      forceInput(forceInput),
      forceOnlyDragObject(forceOnlyDragObject) {}

bool DragAndDropTutorial::NearStart(Engine::Vector2 screenPos) const {
    return Engine::Vector2::Distance(screenPos, pathScreen.front()) <= minDisToTargetPointInScreenSpace;
}

void DragAndDropTutorial::Update() {
    if (forceInput) ForceInput();

    // Once the forced drag has started, finger 0 is the scripted finger: a reset here would erase it in the frame
    // it was written, so the filter only guards the press that starts the drag.
    if (forceOnlyDragObject && (!forceInput || forceInputState == State::Down)) {
        const Finger finger = FingerInput::Default();
        // Only a slow finger away from the start is dropped. With a radius of 50 pixels, a finger
        // 300 pixels off that moved 0.02 inch this frame is erased, while one that moved 0.3 inch
        // passes through.
        if (finger.DeltaInch().Magnitude() < 0.1f && !NearStart(finger.pos)) FingerInput::ResetAll();
    }

    UpdateHand();
}

void DragAndDropTutorial::ForceInput() {
    const Finger finger = FingerInput::Default();
    switch (forceInputState) {
        case State::Down:
            ForceDown(finger);
            break;
        case State::Drag:
            ForceDrag(finger);
            break;
        case State::Done:
            done = true;
            break;
    }
}

void DragAndDropTutorial::ForceDown(const Finger& finger) {
    if (finger.downThisFrame && NearStart(finger.pos)) {
        // The press is placed on the path's first point, not under the finger: a touch at (105,
        // 198) for a start at (100, 200) becomes (100, 200).
        forceInputFakeFinger = FakeInput::StartWithDownThisFrame(pathScreen.front(), false);
        FingerInput::SetDefault(forceInputFakeFinger);
        forceInputLastPosPathWalker = PathMath2D::GetStartWalker(pathScreen);
        forceInputState = State::Drag;
        return;
    }
    // Nothing reaches the game until the drag starts on the object.
    FingerInput::ResetAll();
}

void DragAndDropTutorial::ForceDrag(const Finger& finger) {
    if (finger.down) {
        const Core::PathWalker2D closest = PathMath2D::GetClosestPointOnPath(pathScreen, finger.pos);
        const bool nearPath =
            Engine::Vector2::Distance(closest.currentPosition, finger.pos) <= minDisToTargetPointInScreenSpace;
        // A positive signed distance means the nearest point lies ahead of the furthest one
        // reached. With 120 pixels covered, a finger beside pixel 100 changes nothing, and one
        // beside pixel 150 moves the scripted finger there.
        if (nearPath && PathMath2D::GetSignedDistance(pathScreen, closest, forceInputLastPosPathWalker) > 0.0f) {
            forceInputLastPosPathWalker = closest;
            FakeInput::MoveFinger(forceInputFakeFinger, closest.currentPosition, false);
            handStartPosPathWalker = closest;
        }
    } else if (finger.upThisFrame && Engine::Vector2::Distance(forceInputLastPosPathWalker.currentPosition,
                                                               pathScreen.back()) <= minDisToEndPosInScreenSpace) {
        // The lift was judged by the furthest point reached, not by where the finger left the
        // screen; the remaining gap is closed here.
        forceInputFakeFinger.pos = pathScreen.back();
        FakeInput::EndWithUpThisFrame(forceInputFakeFinger, false);
        forceInputState = State::Done;
    }
    // Written on every Drag frame, moved or not: a finger that strays or lifts too early leaves
    // the scripted one at its last point, and a later touch near the path ahead can carry it on.
    FingerInput::SetDefault(forceInputFakeFinger);
}

void DragAndDropTutorial::UpdateHand() {
    // One step per hand entity: a world without a hand leaves the demonstration where it is.
    Ecs::FilterExtensions::Q(*world).Include<TutorialHandComp>().For([&](TutorialHandComp& hand) { StepHand(hand); });
}

void DragAndDropTutorial::StepHand(TutorialHandComp& hand) {
    // While forcing, this walker carries the drag's progress and must not be rewound.
    if (!forceInput) handStartPosPathWalker = PathMath2D::GetStartWalker(pathScreen);

    if (handInReturnState) {
        TutorialUtils::HoverHand(*world);
        const Engine::Vector2 start = handStartPosPathWalker.currentPosition;
        if (hand.rectTransform) {
            const float maxStep = handMaxSpeedInScreen * Engine::Time::Delta() * returnSpeedMultiplier;
            // All three axes: the hand's depth goes back to 0 as well.
            hand.rectTransform->SetPosition(
                Engine::Vector3::MoveTowards(hand.rectTransform->position(), {start.x, start.y, 0.0f}, maxStep));
        }
        // A hand without a rect has nothing to glide back.
        const Engine::Vector3 now = hand.rectTransform ? hand.rectTransform->position()
                                                       : Engine::Vector3{start.x, start.y, 0.0f};
        // Arrival needs an exact match in x and y, so the last glide step has to land on the
        // target itself; depth is not checked.
        if (now.x == start.x && now.y == start.y) handInReturnState = false;
        return;
    }

    TutorialUtils::ClickHand(*world);
    // A range of 0 means top speed at once (and keeps a zero-length path from dividing 0 by 0).
    const float reach = maxRangeInScreen > 0.0f
                            ? std::clamp(PathMath2D::GetLength(pathScreen) / maxRangeInScreen, 0.0f, 1.0f)
                            : 1.0f;
    // With limits of 200 and 1000 pixels per second and a range of 600, a 300 pixel path gives
    // reach 0.5 and speed 600; paths of 600 or more run at 1000.
    const float speed = handMinSpeedInScreen + (handMaxSpeedInScreen - handMinSpeedInScreen) * reach;
    const bool ranPastEnd =
        PathMath2D::Walk(pathScreen, handCurrentPosPathWalker, speed * HandStepTime(Engine::Time::Delta()));
    TutorialUtils::MoveHand(*world, handCurrentPosPathWalker.currentPosition);
    if (ranPastEnd) {
        handInReturnState = true;
        handCurrentPosPathWalker = handStartPosPathWalker;
    }
}

}  // namespace Tavro::Tutorial
