#pragma once
// MoveTo: the builder of position steps.

#include "engine/math/Vector3.h"
#include "tween/Easing.h"

namespace Tavro::Tween {

class TweenRunner;

/// Appends a PositionInterpolation from the runner's setup position to `pos` over `duration` seconds and returns
/// the runner. An empty `easing` throws NullReferenceError and appends nothing.
TweenRunner& MoveTo(TweenRunner& runner, float duration, Engine::Vector3 pos, Easing::EasingFunction easing);

}  // namespace Tavro::Tween
