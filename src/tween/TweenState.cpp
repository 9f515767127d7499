/*
 * Writes a pose onto a transform, with position and rotation taken as world or local values, and
 * scale going to localScale either way.
 */
#include "tween/TweenState.h"

#include "engine/Transform.h"

namespace Tavro::Tween {

void TweenState::Apply(Engine::Transform& transform) const noexcept {
    transform.SetPositionAndRotation(pos, rot);
    transform.localScale = scale;
}

void TweenState::ApplyLocal(Engine::Transform& transform) const noexcept {
    transform.SetLocalPositionAndRotation(pos, rot);
    transform.localScale = scale;
}

}  // namespace Tavro::Tween
