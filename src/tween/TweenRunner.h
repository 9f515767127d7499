#pragma once
// TweenRunner: plays a chain of steps on one target pose.
//
// Build the chain right after creating the runner: each appended step starts where the previous one ends, because
// appending applies the step at its end point to tweenSetupState. Then advance it once per frame: every advance
// reads the target's pose, advances the chain and writes position, rotation and scale back, so changes other code
// made to channels that no step writes survive, while a step's own channel is overwritten.
//
// A runner made on a transform plays on it through UpdateForward(dt) and ForceToEnd(); the forms that take two
// callables, read(bool isLocal) -> TweenState and write(const TweenState&, bool isLocal), drive any other pose (a
// runner made from a plain state has no transform). Callbacks of the chain run inside the advance, before the
// write-back: a change a callback makes to the target's pose is overwritten by it. The runner must stay alive for
// the whole of an advance: whoever advances it holds a std::shared_ptr (or the runner itself) across the call.

#include <algorithm>
#include <functional>
#include <memory>

#include "core/DynamicArray.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "engine/Transform.h"
#include "tween/IInterpolation.h"
#include "tween/RunningTween.h"
#include "tween/TweenState.h"

namespace Tavro::Tween {

class TweenRunner : public std::enable_shared_from_this<TweenRunner> {
public:
    /// The empty scene component that hosts a runner's engine coroutine.
    class TweenRunnerMono;

    /// The runner's chains; the constructor makes exactly one and nothing adds another.
    Core::DynamicArray<RunningTween> runningTweens{2};
    /// The transform played by UpdateForward(dt) and ForceToEnd(); null for a runner made from a plain state.
    Engine::Ref<Engine::Transform> targetTransform;
    /// Set by the constructor and not read: the local flag, the initial pose and no backward play.
    bool isStartStateLocal = false;
    TweenState startState;
    bool playBackward = false;
    /// Where the next appended step starts.
    TweenState tweenSetupState;

    /// A runner on `targetTransform`, whose chain starts from the transform's pose now (local or world position
    /// and rotation as `isLocal` says). A null transform throws NullReferenceError.
    TweenRunner(Engine::Transform* targetTransform, bool isLocal);
    /// A runner with no transform whose chain starts from `initialState`; it is driven through the forms that take
    /// read and write callables.
    TweenRunner(const TweenState& initialState, bool isLocal);

    // A copy would share the chains with the original and advance them twice; hold a runner by reference or
    // std::shared_ptr instead.
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    TweenRunner(TweenRunner&&) noexcept = default;
    TweenRunner& operator=(TweenRunner&&) noexcept = default;

    /// Appends a chain starting from the target's pose now and returns it.
    std::shared_ptr<Tween> SetupNewTween(bool isLocal);
    /// Appends a chain starting from `initialState` and returns it.
    std::shared_ptr<Tween> SetupNewTween(const TweenState& initialState, bool isLocal);

    /// Appends any step for `duration` seconds (to the last chain) and applies it to the setup state.
    void AddInterpolation(float duration, std::shared_ptr<IInterpolation> interpolation);
    /// Appends a callback of duration 0; an empty one fails with NullReferenceError when it is reached.
    TweenRunner& AddCallback(std::function<void()> action);
    /// Appends a wait of `duration` seconds.
    TweenRunner& Wait(float duration);

    /// World (or, with isLocal, local) position and rotation, and always the local scale.
    [[nodiscard]] static TweenState GetState(const Engine::Transform& transform, bool isLocal) noexcept;
    /// Writes `state` to the target (TweenState::ApplyLocal or Apply); NullReferenceError when it is gone.
    void ApplyState(const TweenState& state, bool isLocal) const;

    /// UpdateForward on the target transform, read and written back as the header says. NullReferenceError when
    /// the transform is gone (or the runner has none) and a chain is still to play.
    bool UpdateForward(float deltaTime);
    /// ForceToEnd on the target transform.
    void ForceToEnd();

    /// Plays the runner with one advance per frame (the engine's scaled frame time) in an engine coroutine on
    /// `owner`. With no owner a TweenRunnerMono is added to the target's object, hosts the coroutine and is
    /// destroyed when the runner is done. The coroutine holds the runner, so the caller may drop its own pointer.
    /// The first advance runs inside this call. The runner must be held by a std::shared_ptr
    /// (InvalidOperationError otherwise); NullReferenceError without an owner when the target is gone.
    Engine::CoroutineHandle RunCoroutine(Engine::SceneComponent* owner = nullptr);
    /// Starts `routine` on `owner`, or with no owner on a TweenRunnerMono added to the target's object (which
    /// stays there afterwards).
    Engine::CoroutineHandle StartCoroutine(Engine::SceneComponent* owner, Engine::Enumerator routine);
    /// The sequence RunCoroutine plays: advance by the frame time; until done yield one frame, then destroy
    /// `tweenRunnerMono` when there is one and end. It holds the runner (std::shared_ptr) while it lives.
    [[nodiscard]] Engine::Enumerator RunEnumerator(Engine::Ref<TweenRunnerMono> tweenRunnerMono);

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

private:
    [[nodiscard]] std::shared_ptr<TweenRunner> Shared();
    [[nodiscard]] Engine::Transform& Target() const;
};

class TweenRunner::TweenRunnerMono final : public Engine::SceneComponent {};

}  // namespace Tavro::Tween
