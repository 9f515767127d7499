/*
 * Advances chains of nested coroutine sequences by recursing to the innermost one first, and
 * supplies two time-based sequences, Wait and Animate, that can be used as links in such a chain.
 */
#include "core/Routine.h"

#include <algorithm>

#include "base/Errors.h"
#include "engine/Time.h"

namespace Tavro::Core {

bool Routine::Update() {
    if (!enumerator.IsValid()) throw NullReferenceError("Routine.Update: the routine has no step sequence");
    // While the nested sequence goes on, the root must not move. Once it ends, control falls
    // through and the root advances in this same call.
    if (Engine::Enumerator* nested = enumerator.Current().Nested(); nested && MoveNext(*nested)) return false;
    done = !enumerator.MoveNext();
    return done;
}

bool Routine::MoveNext(Engine::Enumerator& sequence) {
    if (Engine::Enumerator* nested = sequence.Current().Nested(); nested && MoveNext(*nested)) return true;
    // Advancing replaces the current value: an ended nested sequence is dropped here, never resumed.
    return sequence.MoveNext();
}

Engine::Enumerator Routine::Wait(float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += Engine::Time::Delta();
        co_yield nullptr;
    }
}

Engine::Enumerator Routine::Animate(float duration, std::function<void(float)> action) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the call, so progress never starts at 0: a duration of 1 with
        // frames of 0.4 reports 0.4, 0.8 and then 1.
        elapsed += Engine::Time::Delta();
        if (!action) throw NullReferenceError("Routine.Animate: the action is null");
        action(std::min(elapsed / duration, 1.0f));
        co_yield nullptr;
    }
}

}  // namespace Tavro::Core
