// The stock steps' updates.

#include <algorithm>

#include "base/Errors.h"
#include "tween/CallbackInterpolation.h"
#include "tween/JumpInterpolation.h"
#include "tween/PositionInterpolation.h"
#include "tween/ScaleInterpolation.h"
#include "tween/TweenState.h"

namespace Tavro::Tween {

namespace {

// The clamp cuts off overshoot: ElasticOut(0.2) is about 1.25 but counts as 1, so position and
// scale steps never pass their end value.
float Eased(const Easing::EasingFunction& easing, float t) {
    if (!easing) throw NullReferenceError("The tween step has no easing function.");
    return std::clamp(easing(t), 0.0f, 1.0f);
}

}  // namespace

void PositionInterpolation::Update(TweenState& state, float normalizedTime) {
    state.pos = startPos + (endPos - startPos) * Eased(easing, normalizedTime);
}

void ScaleInterpolation::Update(TweenState& state, float normalizedTime) {
    state.scale = startScale + (endScale - startScale) * Eased(easing, normalizedTime);
}

void JumpInterpolation::Update(TweenState& state, float normalizedTime) {
    const float t = normalizedTime;
    const float c = std::clamp(t, 0.0f, 1.0f);
    // The hop uses the unclamped time, so it keeps its parabola outside [0, 1].
    const float u = t < 0.5f ? 1.0f - 2.0f * t : 2.0f * t - 1.0f;
    // t = 0.25 gives u = 0.5 and h = 0.75; h peaks at 1 at half time and is 0 at both ends.
    const float h = 1.0f - u * u;
    state.pos = startPos + (endPos - startPos) * c + jumpMovement * h;
}

// The callback runs from here and not from Update, because Update is also called when a step is
// appended.
void CallbackInterpolation::OnComplete() {
    if (!callBack) throw NullReferenceError("The tween callback is empty.");
    callBack();
}

}  // namespace Tavro::Tween
