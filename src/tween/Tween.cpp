/*
 * Keeps a chain as two parallel lists, steps and durations, and plays it through one index and one
 * timer. Appending through AddInterpolation runs the step at its end on the setup pose, so the
 * start of the following step is known while building. Playing spends frame time on the current
 * step and moves the index as steps complete.
 */
#include "tween/Tween.h"

#include <utility>

#include "base/Errors.h"
#include "tween/CallbackInterpolation.h"
#include "tween/GenericInterpolation.h"
#include "tween/IEndListener.h"
#include "tween/TweenState.h"
#include "tween/WaitInterpolation.h"

namespace Tavro::Tween {

namespace {
constexpr std::size_t kInitialSteps = 6;
}

Tween::Tween() {
    interpolations.reserve(kInitialSteps);
    interpolationDurations.reserve(kInitialSteps);
}

void Tween::AddInterpolation(TweenState& startState, float duration, std::shared_ptr<IInterpolation> interpolation) {
    if (!interpolation) throw NullReferenceError("Tween::AddInterpolation: the step is null.");
    // Taken before the move below empties the pointer; the object lives on in the list.
    IInterpolation& step = *interpolation;
    interpolations.push_back(std::move(interpolation));
    interpolationDurations.push_back(duration);
    if (dynamic_cast<GenericInterpolation*>(&step) == nullptr) {
        // A step that fails here (an empty easing) is taken out again, so the chain stays playable.
        try {
            step.Update(startState, 1.0f);
        } catch (...) {
            interpolations.pop_back();
            interpolationDurations.pop_back();
            throw;
        }
    }
    // Reached only when the step was kept, so a rejected one adds no time.
    totalDuration += duration;
}

void Tween::AddCallBack(std::function<void()> action) {
    interpolations.push_back(std::make_shared<CallbackInterpolation>(std::move(action)));
    interpolationDurations.push_back(0.0f);
}

void Tween::Wait(float duration) {
    interpolations.push_back(WaitInterpolation::Wait);
    interpolationDurations.push_back(duration);
}

bool Tween::UpdateForward(TweenState& state, float deltaTime) {
    if (IsDone()) return true;
    // With durations 0.5 and 1.0 and a timer at 0.4, a delta of 0.3 gives 0.7: the first step
    // completes, 0.2 remains, and the second is written at t = 0.2.
    timer += deltaTime;
    // The lists are indexed afresh each time round: a listener may append to this chain.
    while (timer >= interpolationDurations[static_cast<std::size_t>(currentInterpolationIdx)]) {
        const auto i = static_cast<std::size_t>(currentInterpolationIdx);
        timer -= interpolationDurations[i];
        IInterpolation* step = interpolations[i].get();
        step->Update(state, 1.0f);
        if (auto* listener = dynamic_cast<IEndListener*>(step)) listener->OnComplete();
        ++currentInterpolationIdx;
        if (IsDone()) {
            timer = 0.0f;
            return true;
        }
    }
    const auto i = static_cast<std::size_t>(currentInterpolationIdx);
    // The loop leaves the timer below this duration, so the fraction stays under 1.
    interpolations[i]->Update(state, timer / interpolationDurations[i]);
    return false;
}

}  // namespace Tavro::Tween
