/*
 * Turns a tween's progress into a point on a cubic curve and writes only the position of the tween
 * state.
 */
#include "game/WorldUIMovementInterpolationCustom.h"

#include <algorithm>

#include "tween/Easing.h"
#include "tween/TweenState.h"

namespace Game {

using Engine::Vector3;

void WorldUIMovementInterpolationCustom::Update(Tavro::Tween::TweenState& state, float normalizedTime) {
    state.pos = GetPoint(startPos, midPos1, midPos2, endPos, Tavro::Tween::Easing::SmoothStart2(normalizedTime));
}

Vector3 WorldUIMovementInterpolationCustom::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3,
                                                     float t) noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // The weights add up to 1. Halfway through the step t is eased to 0.25, giving about 0.42,
    // 0.42, 0.14 and 0.02, so the object is still near its start.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

}  // namespace Game
