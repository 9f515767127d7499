#pragma once
// ScaleTo: the builder of scale steps.

#include "engine/math/Vector3.h"
#include "tween/Easing.h"

namespace Tavro::Tween {

class TweenRunner;

/// Appends a ScaleInterpolation from the runner's setup scale to `targetScale` over `duration` seconds and returns
/// the runner. An empty `easing` throws NullReferenceError and appends nothing.
TweenRunner& ScaleTo(TweenRunner& runner, float duration, Engine::Vector3 targetScale, Easing::EasingFunction easing);

}  // namespace Tavro::Tween
