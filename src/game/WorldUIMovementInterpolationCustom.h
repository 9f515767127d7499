#pragma once
// WorldUIMovementInterpolationCustom: a tween step flying a world object along a cubic Bezier curve, easing in.

#include "engine/math/Vector3.h"
#include "tween/IInterpolation.h"

namespace Game {

class WorldUIMovementInterpolationCustom final : public Tavro::Tween::IInterpolation {
public:
    WorldUIMovementInterpolationCustom(Engine::Vector3 start, Engine::Vector3 mid1, Engine::Vector3 mid2,
                                       Engine::Vector3 end) noexcept
        : startPos(start), midPos1(mid1), midPos2(mid2), endPos(end) {}

    Engine::Vector3 startPos;
    Engine::Vector3 midPos1;
    Engine::Vector3 midPos2;
    Engine::Vector3 endPos;

    /// Position = the curve at normalizedTime squared.
    void Update(Tavro::Tween::TweenState& state, float normalizedTime) override;
    /// The cubic Bezier point of the four control points, t clamped to [0, 1].
    [[nodiscard]] static Engine::Vector3 GetPoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                                  Engine::Vector3 p3, float t) noexcept;
};

}  // namespace Game
