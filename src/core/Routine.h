#pragma once
// Routine: steps a step sequence once per call, nested sequences first. Owners step it by hand from their own
// per-frame work; nothing here runs on the engine's scheduler.

#include <functional>

#include "engine/Enumerator.h"

namespace Tavro::Core {

/// A root step sequence and whether it has ended. Owned by whoever made it (components hold it through a
/// std::shared_ptr, so copies of a component share one routine). Main thread only.
///
/// In every Update the deepest sequence of the chain (root, the sequence the root yielded, the one that one
/// yielded, ...) is advanced first; when it ends, its parent is advanced in the same step and runs on to its own
/// next yield, and so on up the chain. A yielded value that is no sequence (nothing, a number, a timed wait) makes
/// the routine wait exactly one step.
class Routine {
public:
    /// Stores the root; nothing of it runs yet.
    explicit Routine(Engine::Enumerator enumerator) noexcept : enumerator(std::move(enumerator)) {}

    /// One step: true once the root has ended (and on every call after that), false while it goes on.
    /// NullReferenceError for an empty root. An exception of a sequence passes through; that sequence counts as
    /// ended afterwards.
    bool Update();

    /// Advances the deepest sequence that `sequence` waits on, unwinding into the parents that end with it: true
    /// while `sequence` (or one it waits on) goes on.
    static bool MoveNext(Engine::Enumerator& sequence);

    /// Yields once per step until the scaled frame time summed over its steps reaches `seconds`; Wait(0) ends at
    /// its first advance.
    [[nodiscard]] static Engine::Enumerator Wait(float seconds);
    /// Per step: adds the scaled frame time, calls `action(min(elapsed / duration, 1))` and yields; ends once the
    /// elapsed time has reached the duration (a duration of 0 or less never calls the action). A null action
    /// fails with NullReferenceError at the first step that would call it.
    [[nodiscard]] static Engine::Enumerator Animate(float duration, std::function<void(float)> action);

    /// The root sequence.
    Engine::Enumerator enumerator;
    /// Whether the root had ended at the last Update.
    bool done = false;
};

}  // namespace Tavro::Core
