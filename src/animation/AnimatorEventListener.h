#pragma once
// AnimatorEventListener: fires once when an animator's watched state reaches a point, or is left before it.

#include <cstdint>

#include "animation/AnimatorState.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

namespace Tavro::Animation {

/// A value polled in place once per frame. Armed while eventSend is false; fired once it is true. Polling with
/// repeat re-arms a fired listener when the state changes, loops again, or (not looping) restarts; a re-armed
/// listener fires at the earliest in the next poll. oldState starts all zero, so a listener made while the state
/// is already past its first loop fires at its first poll.
///
/// Polling with a destroyed or unset animator throws NullReferenceError.
struct AnimatorEventListener {
    Engine::Ref<Engine::Animator> animator;
    AnimatorState oldState;
    std::int32_t eventStateLayer = 0;
    std::int32_t eventStateHash = 0;
    /// Compared with the fractional time, so meant in [0, 1).
    float eventNormalizedTime = 0.0f;
    bool eventSend = false;

    /// The animator's current state on eventStateLayer, its time split into loops and fraction.
    [[nodiscard]] AnimatorState GetCurrentState() const;
    /// Whether an armed listener fires on seeing `currentState` after oldState.
    [[nodiscard]] bool CheckEvent(const AnimatorState& currentState) const noexcept;
    /// One poll; true in the poll in which the event fires.
    bool Update(bool repeat);
};

}  // namespace Tavro::Animation
