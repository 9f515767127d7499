#pragma once
// Jump: the builder of hop steps.

#include "engine/math/Vector3.h"

namespace Tavro::Tween {

class TweenRunner;

/// Appends a hop in place at the runner's setup position, peaking at `jumpMovement` at half of `duration`, and
/// returns the runner.
TweenRunner& Jump(TweenRunner& runner, float duration, Engine::Vector3 jumpMovement);

}  // namespace Tavro::Tween
