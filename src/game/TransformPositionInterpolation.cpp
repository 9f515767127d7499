/*
 * Interpolates from a fixed start toward a transform whose position is looked up again at every
 * Update, so the path bends when the target moves. The two extension functions build such a step
 * from the runner's setup state and append it, returning the runner so that calls can be chained.
 */
#include "game/TransformPositionInterpolation.h"

#include <algorithm>

#include "base/Errors.h"
#include "tween/TweenState.h"

namespace Game {

namespace {

float Eased(const Tavro::Tween::Easing::EasingFunction& easing, float t) {
    if (!easing) throw NullReferenceError("TransformPositionInterpolation: the easing function is empty.");
    // Cuts off easings that overshoot: 1.1 becomes 1, so the step never passes its target.
    return std::clamp(easing(t), 0.0f, 1.0f);
}

}  // namespace

void TransformPositionInterpolation::Update(Tavro::Tween::TweenState& state, float normalizedTime) {
    // Evaluated before the target is looked up, so an empty easing throws even when the target is
    // gone.
    const float c = Eased(easing, normalizedTime);
    const Engine::Transform* target = targetTransform.Get();
    const Engine::Vector3 to = target != nullptr ? target->position() : startPos;
    // From x 2 to a target at 6, c 0.5 gives 4; if the target has moved to 10 by then, the same c
    // gives 6.
    state.pos = startPos + (to - startPos) * c;
}

void TransformPositionInterpolationYOnly::Update(Tavro::Tween::TweenState& state, float normalizedTime) {
    const float c = Eased(easing, normalizedTime);
    const Engine::Transform* target = targetTransform.Get();
    const float toY = target != nullptr ? target->position().y : startPos.y;
    state.pos = {startPos.x, startPos.y + (toY - startPos.y) * c, startPos.z};
}

Tavro::Tween::TweenRunner& TransformPositionInterpolationExtensions::MoveToTransform(
    Tavro::Tween::TweenRunner& runner, float duration, Engine::Ref<Engine::Transform> targetTransform,
    Tavro::Tween::Easing::EasingFunction easing) {
    // The start is taken when the step is added, not when it begins to run, so the order of calls
    // on the runner matters.
    runner.AddInterpolation(duration, std::make_shared<TransformPositionInterpolation>(
                                          runner.tweenSetupState.pos, std::move(targetTransform), std::move(easing)));
    return runner;
}

Tavro::Tween::TweenRunner& TransformPositionInterpolationExtensions::MoveToTransformYOnly(
    Tavro::Tween::TweenRunner& runner, float duration, Engine::Ref<Engine::Transform> targetTransform,
    Tavro::Tween::Easing::EasingFunction easing) {
    runner.AddInterpolation(duration, std::make_shared<TransformPositionInterpolationYOnly>(
                                          runner.tweenSetupState.pos, std::move(targetTransform), std::move(easing)));
    return runner;
}

}  // namespace Game
