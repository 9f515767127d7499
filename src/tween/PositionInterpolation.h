#pragma once
// PositionInterpolation: moves the position from startPos to endPos along an easing curve.

#include <utility>

#include "engine/math/Vector3.h"
#include "tween/Easing.h"
#include "tween/IInterpolation.h"

namespace Tavro::Tween {

class PositionInterpolation final : public IInterpolation {
public:
    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    /// Must not be empty: Update throws NullReferenceError otherwise.
    Easing::EasingFunction easing;

    PositionInterpolation(Engine::Vector3 startPos, Engine::Vector3 endPos, Easing::EasingFunction easing)
        : startPos(startPos), endPos(endPos), easing(std::move(easing)) {}

    /// The eased value is clamped to [0, 1], so an overshooting curve never moves past the ends.
    void Update(TweenState& state, float normalizedTime) override;
};

}  // namespace Tavro::Tween
