/*
 * Turns an animator's running state into an event by comparing each poll with the one before.
 * Update reads the state, lets CheckEvent decide while armed or looks for a reason to re-arm once
 * fired, then keeps the reading in oldState for the next poll.
 */
#include "animation/AnimatorEventListener.h"

#include <cmath>

namespace Tavro::Animation {

AnimatorState AnimatorEventListener::GetCurrentState() const {
    const Engine::AnimatorStateInfo info = animator->CurrentState(eventStateLayer);
    AnimatorState state;
    state.stateHash = info.fullPathHash;
    // A normalized time of 2.75 gives loopCount 2 and a fraction of 0.75.
    state.loopCount = static_cast<std::int32_t>(std::trunc(info.normalizedTime));
    state.normalizedTime = info.normalizedTime - static_cast<float>(state.loopCount);
    return state;
}

bool AnimatorEventListener::CheckEvent(const AnimatorState& currentState) const noexcept {
    const bool left = oldState.stateHash == eventStateHash && currentState.stateHash != eventStateHash;
    // The loop count catches a point skipped between polls: with the event at 0.9, going from 1.8
    // to 2.1 still fires.
    const bool reached = currentState.stateHash == eventStateHash &&
                         (currentState.normalizedTime >= eventNormalizedTime ||
                          currentState.loopCount > oldState.loopCount);
    return left || reached;
}

bool AnimatorEventListener::Update(bool repeat) {
    if (eventSend && !repeat) return false;
    const AnimatorState current = GetCurrentState();
    bool result = false;
    // The firing test and the re-arm test are alternatives: testing both in one poll would re-arm a looped
    // listener in the very poll it fired, and it would never report.
    if (!eventSend) {
        result = CheckEvent(current);
        eventSend = result;
    } else {
        const bool loops = animator->CurrentState(eventStateLayer).loop;
        const bool rearm = current.stateHash != oldState.stateHash ||
                           (loops && current.loopCount != oldState.loopCount) ||
                           (!loops && current.loopCount == 0 && current.normalizedTime < oldState.normalizedTime);
        if (rearm) eventSend = false;
    }
    oldState = current;
    return result;
}

}  // namespace Tavro::Animation
