/*
 * Creates a runner's chain and forwards the builder calls to the last one. The setup pose goes
 * into the chain by reference and moves on with each applied step, while waits and callbacks leave
 * it as it was.
 */
#include "tween/TweenRunner.h"

#include <utility>

namespace Tavro::Tween {

TweenRunner::TweenRunner(const TweenState& initialState, bool isLocal) {
    // Must come first: startState is copied from the setup pose this call fills.
    SetupNewTween(initialState, isLocal);
    isStartStateLocal = isLocal;
    startState = tweenSetupState;
    playBackward = false;
}

std::shared_ptr<Tween> TweenRunner::SetupNewTween(const TweenState& initialState, bool isLocal) {
    tweenSetupState = initialState;
    auto tween = std::make_shared<Tween>();
    runningTweens.Add() = {tween, false, isLocal};
    return tween;
}

void TweenRunner::AddInterpolation(float duration, std::shared_ptr<IInterpolation> interpolation) {
    LastTween().AddInterpolation(tweenSetupState, duration, std::move(interpolation));
}

TweenRunner& TweenRunner::AddCallback(std::function<void()> action) {
    LastTween().AddCallBack(std::move(action));
    return *this;
}

TweenRunner& TweenRunner::Wait(float duration) {
    LastTween().Wait(duration);
    return *this;
}

float TweenRunner::LongestDuration() const {
    float longest = 0.0f;
    // The maximum, not the sum, because chains advance side by side.
    for (const RunningTween& running : runningTweens) longest = std::max(longest, running.tween->totalDuration);
    return longest;
}

// Needs at least one chain, which the constructor adds.
Tween& TweenRunner::LastTween() { return *runningTweens.Item(runningTweens.Count() - 1).tween; }

}  // namespace Tavro::Tween
