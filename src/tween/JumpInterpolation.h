#pragma once
// JumpInterpolation: a linear move from startPos to endPos with a parabolic hop that peaks at jumpMovement at half
// time and is back to zero at the end.

#include "engine/math/Vector3.h"
#include "tween/IInterpolation.h"

namespace Tavro::Tween {

class JumpInterpolation final : public IInterpolation {
public:
    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    Engine::Vector3 jumpMovement;

    JumpInterpolation(Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Vector3 jumpMovement) noexcept
        : startPos(startPos), endPos(endPos), jumpMovement(jumpMovement) {}

    void Update(TweenState& state, float normalizedTime) override;
};

}  // namespace Tavro::Tween
