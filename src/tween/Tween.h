#pragma once
// Tween: one chain of timed steps, played forward once.
//
// Steps are appended before the chain is first advanced; the chain is never rewound. Time beyond a step's end
// carries into the next step, so one advance can complete several steps: each is written at exactly t = 1 before
// its end listener runs. A step of duration 0 completes in the advance that reaches it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tween/IInterpolation.h"

namespace Tavro::Tween {

struct TweenState;

class Tween {
public:
    /// The steps in order. Shared: the wait step is one instance, and custom steps may be kept by their callers.
    std::vector<std::shared_ptr<IInterpolation>> interpolations;
    /// Each step's duration in seconds, in the same order.
    std::vector<float> interpolationDurations;
    /// The step being played; equal to the step count once the chain has ended.
    std::int32_t currentInterpolationIdx = 0;
    /// Seconds spent in the current step.
    float timer = 0.0f;
    /// Sum of the durations appended through AddInterpolation; waits and callbacks add nothing.
    float totalDuration = 0.0f;

    Tween();

    /// Appends `interpolation` for `duration` seconds and, unless it is a GenericInterpolation, applies it at t = 1
    /// to `startState`, which then holds where the next step starts. A null step throws NullReferenceError; a step
    /// whose Update throws here is not appended and `startState` keeps what the step wrote before it threw.
    void AddInterpolation(TweenState& startState, float duration, std::shared_ptr<IInterpolation> interpolation);

    /// Appends a CallbackInterpolation of duration 0. Nothing is applied and totalDuration is unchanged.
    void AddCallBack(std::function<void()> action);

    /// Appends the shared wait step for `duration` seconds. Nothing is applied and totalDuration is unchanged.
    void Wait(float duration);

    /// Advances by `deltaTime`, writing the current step (and any it completes) into `state`; true once the chain
    /// has ended (at once for an empty chain). End listeners run inside this call; one that throws leaves the chain
    /// on its step with its time already spent.
    bool UpdateForward(TweenState& state, float deltaTime);

    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(interpolations.size()); }
    [[nodiscard]] bool IsDone() const noexcept { return currentInterpolationIdx == Count(); }
};

}  // namespace Tavro::Tween
