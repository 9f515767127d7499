/*
 * Builds the samples of a scripted touch by hand: a start value, then moves, then a lift. Each
 * later call takes the position the previous one left in the same Finger as its old position.
 */
#include "input/FakeInput.h"

#include "engine/Time.h"

namespace Tavro::Input {

Finger FakeInput::StartWithDownThisFrame(Engine::Vector2 screenPos, bool onUI) {
    Finger finger;
    finger.pos = finger.oldPos = finger.startPos = screenPos;
    finger.downThisFrame = true;
    finger.down = true;
    finger.onUI = finger.inputStartedOnUI = onUI;
    return finger;
}

void FakeInput::MoveFinger(Finger& finger, Engine::Vector2 screenPos, bool onUI) {
    finger.oldPos = finger.pos;
    finger.pos = screenPos;
    finger.down = true;
    finger.downThisFrame = false;
    finger.upThisFrame = false;
    finger.onUI = onUI;
    finger.duration += Engine::Time::Delta();
    finger.id = -1;
    // Set, not added to as in sampled fingers: a move from (0, 0) to (3, 4) leaves 5 whatever came
    // before.
    finger.totalDelta = Engine::Vector2::Distance(finger.oldPos, finger.pos);
}

void FakeInput::EndWithUpThisFrame(Finger& finger, bool onUI) {
    finger.oldPos = finger.pos;
    finger.down = false;
    finger.downThisFrame = false;
    finger.upThisFrame = true;
    finger.onUI = onUI;
    finger.duration += Engine::Time::Delta();
    finger.id = -1;
    finger.totalDelta = 0.0f;
}

}  // namespace Tavro::Input
