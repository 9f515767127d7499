#pragma once
// Curved UI flights: a cubic Bezier step from a start to an end point whose bend stays inside a rectangle.

#include <array>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tween/IInterpolation.h"

namespace Engine {
class RectTransform;
}
namespace Tavro::Tween {
class TweenRunner;
}

namespace Tavro::UI {

/// The Bezier step: writes x and y of the state's position; z is left as it was.
class UICurvedMovementInterpolation final : public Tween::IInterpolation {
public:
    UICurvedMovementInterpolation(Engine::Vector2 start, Engine::Vector2 end, Engine::Vector2 mid1,
                                  Engine::Vector2 mid2) noexcept
        : startPosRectWorld(start), endPosRectWorld(end), midPosRectWorld1(mid1), midPosRectWorld2(mid2) {}

    Engine::Vector2 startPosRectWorld;
    Engine::Vector2 endPosRectWorld;
    Engine::Vector2 midPosRectWorld1;
    Engine::Vector2 midPosRectWorld2;

    void Update(Tween::TweenState& state, float normalizedTime) override;

    /// The cubic Bezier point of the four control points, t clamped to [0, 1].
    [[nodiscard]] static Engine::Vector3 GetPoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                                  Engine::Vector3 p3, float t) noexcept;
};

namespace UICurvedMovementExtensions {

/// Shared by every call (main thread only): the rectangle's world corners of the last call.
extern std::array<Engine::Vector3, 4> cornerBuffer;

/// Appends to `tweenRunner` one curved step of `duration` seconds from `startPos` to `endPos` (world x, y). The
/// two control points sit a quarter and three quarters along the way, pushed sideways by random amounts up to the
/// rectangle's diagonal along that side, and are clamped into `parentRectTransform`. A duration that is NaN or
/// below 0 counts as 0 and one beyond the largest float as the largest float, so the chain always ends.
/// Returns the runner.
Tween::TweenRunner& UIMoveCurved(Tween::TweenRunner& tweenRunner, float duration,
                                 Engine::RectTransform& parentRectTransform, Engine::Vector2 startPos,
                                 Engine::Vector2 endPos);

}  // namespace UICurvedMovementExtensions

}  // namespace Tavro::UI
