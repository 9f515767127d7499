#pragma once
// ScaleInterpolation: changes the local scale from startScale to endScale along an easing curve.

#include <utility>

#include "engine/math/Vector3.h"
#include "tween/Easing.h"
#include "tween/IInterpolation.h"

namespace Tavro::Tween {

class ScaleInterpolation final : public IInterpolation {
public:
    Engine::Vector3 startScale;
    Engine::Vector3 endScale;
    /// Must not be empty: Update throws NullReferenceError otherwise.
    Easing::EasingFunction easing;

    ScaleInterpolation(Engine::Vector3 startScale, Engine::Vector3 endScale, Easing::EasingFunction easing)
        : startScale(startScale), endScale(endScale), easing(std::move(easing)) {}

    /// The eased value is clamped to [0, 1], as for PositionInterpolation.
    void Update(TweenState& state, float normalizedTime) override;
};

}  // namespace Tavro::Tween
