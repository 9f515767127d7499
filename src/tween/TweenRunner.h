#pragma once
// TweenRunner: plays a chain of steps on one target pose.
//
// Build the chain right after creating the runner: each appended step starts where the previous one ends, because
// appending applies the step at its end point to tweenSetupState. Then advance it once per frame: every advance
// reads the target's pose, advances the chain and writes position, rotation and scale back, so changes other code
// made to channels that no step writes survive, while a step's own channel is overwritten.
//
// The target is reached through two callables so that the same runner drives a transform, an entity's transform or
// a plain value in tests: read(bool isLocal) -> TweenState and write(const TweenState&, bool isLocal). Callbacks of
// the chain run inside the advance, before the write-back: a change a callback makes to the target's pose is
// overwritten by it. The runner must stay alive for the whole of an advance (its owner keeps a reference).

#include <algorithm>
#include <functional>
#include <memory>

#include "core/DynamicArray.h"
#include "tween/IInterpolation.h"
#include "tween/RunningTween.h"
#include "tween/TweenState.h"

namespace Tavro::Tween {

class TweenRunner {
public:
    /// The runner's chains; the constructor makes exactly one and nothing adds another.
    Core::DynamicArray<RunningTween> runningTweens{2};
    /// Set by the constructor and not read: the local flag, the initial pose and no backward play.
    bool isStartStateLocal = false;
    TweenState startState;
    bool playBackward = false;
    /// Where the next appended step starts.
    TweenState tweenSetupState;

    /// A runner whose chain starts from `initialState`, the target's pose (local or world as `isLocal` says).
    TweenRunner(const TweenState& initialState, bool isLocal);

    // A copy would share the chains with the original and advance them twice; hold a runner by reference or
    // std::shared_ptr instead.
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    TweenRunner(TweenRunner&&) noexcept = default;
    TweenRunner& operator=(TweenRunner&&) noexcept = default;

    /// Appends a chain starting from `initialState` and returns it.
    std::shared_ptr<Tween> SetupNewTween(const TweenState& initialState, bool isLocal);

    /// Appends any step for `duration` seconds (to the last chain) and applies it to the setup state.
    void AddInterpolation(float duration, std::shared_ptr<IInterpolation> interpolation);
    /// Appends a callback of duration 0; an empty one fails with NullReferenceError when it is reached.
    TweenRunner& AddCallback(std::function<void()> action);
    /// Appends a wait of `duration` seconds.
    TweenRunner& Wait(float duration);

    /// Advances every chain not yet done by `deltaTime`; true when all are done. Chains already done are skipped
    /// without touching the target, so once every chain is done the call does nothing and returns true.
    template <class Read, class Write>
    bool UpdateForward(float deltaTime, Read&& read, Write&& write) {
        bool all = true;
        for (RunningTween& running : runningTweens) {
            if (running.done) continue;
            TweenState state = read(running.isLocal);
            bool done = running.tween->UpdateForward(state, deltaTime);
            all = all && done;
            running.done = all;
            write(static_cast<const TweenState&>(state), running.isLocal);
        }
        return all;
    }

    /// One advance by 1.1 times the longest chain's totalDuration. Waits are not in that figure, so a chain whose
    /// waits exceed the extra tenth is not finished by it.
    template <class Read, class Write>
    void ForceToEnd(Read&& read, Write&& write) {
        UpdateForward(LongestDuration() * 1.1f, read, write);
    }

    /// The largest totalDuration among the chains (0 with none).
    [[nodiscard]] float LongestDuration() const;

    /// The chain that builders append to.
    [[nodiscard]] Tween& LastTween();
};

}  // namespace Tavro::Tween
