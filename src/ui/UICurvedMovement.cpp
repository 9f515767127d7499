/*
 * Sends a tweened position along a randomly bent curve. UIMoveCurved chooses two control points
 * beside the straight line and appends an interpolation holding all four points; its Update then
 * turns a normalized time into x and y through GetPoint. The random bend is drawn once, when the
 * step is added, so the path stays fixed while it plays.
 */
#include "ui/UICurvedMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/ui/RectMath.h"
#include "tween/TweenRunner.h"
#include "tween/TweenState.h"

namespace Tavro::UI {

using Engine::Vector2;
using Engine::Vector3;

void UICurvedMovementInterpolation::Update(Tween::TweenState& state, float normalizedTime) {
    const Vector3 q = GetPoint({startPosRectWorld.x, startPosRectWorld.y, 0.0f},
                               {midPosRectWorld1.x, midPosRectWorld1.y, 0.0f},
                               {midPosRectWorld2.x, midPosRectWorld2.y, 0.0f},
                               {endPosRectWorld.x, endPosRectWorld.y, 0.0f}, normalizedTime);
    state.pos.x = q.x;
    state.pos.y = q.y;
}

Vector3 UICurvedMovementInterpolation::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) noexcept {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float u = 1.0f - t;
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At 0 the
    // result is p0 and at 1 it is p3.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

namespace UICurvedMovementExtensions {

std::array<Vector3, 4> cornerBuffer;

namespace {

float Clamp(float value, float low, float high) noexcept {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

float FiniteDuration(float duration) noexcept {
    // A NaN or infinite step would never end: the tween's clock compares and divides by it.
    if (std::isnan(duration) || duration < 0.0f) return 0.0f;
    return std::min(duration, std::numeric_limits<float>::max());
}

}  // namespace

Tween::TweenRunner& UIMoveCurved(Tween::TweenRunner& tweenRunner, float duration,
                                 Engine::RectTransform& parentRectTransform, Vector2 startPos, Vector2 endPos) {
    const Vector2 d{endPos.x - startPos.x, endPos.y - startPos.y};
    // The line's direction turned by 90 degrees, at unit length: d = (400, -300) gives s = (0.6,
    // 0.8).
    const Vector2 s = Vector2::Normalize(Vector2{-d.y, d.x});

    cornerBuffer = Engine::RectMath::GetWorldCorners(parentRectTransform);
    const Vector3 c0 = cornerBuffer[0];
    const Vector3 c2 = cornerBuffer[2];
    // The diagonal projected onto s. A 1000 by 500 rectangle with s = (0.6, 0.8) gives 600 + 400 =
    // 1000, so each side offset lies between -1000 and 1000.
    const float m = s.x * (c2.x - c0.x) + s.y * (c2.y - c0.y);
    const float r1 = Engine::Random::Range(-m, m);
    const float r2 = Engine::Random::Range(-m, m);

    // From start (0, 400) with d = (400, -300), along 0.25 and side 100 give (100 + 60, 400 - 75 +
    // 80) = (160, 405), before clamping.
    auto place = [&](float along, float side) {
        const Vector2 p{startPos.x + along * d.x + s.x * side, startPos.y + along * d.y + s.y * side};
        return Vector2{Clamp(p.x, c0.x, c2.x), Clamp(p.y, c0.y, c2.y)};
    };
    const Vector2 mid1 = place(0.25f, r1);
    const Vector2 mid2 = place(0.75f, r2);

    // Only the control points were clamped; the start and end go in as given, even outside the
    // rectangle.
    tweenRunner.AddInterpolation(FiniteDuration(duration),
                                 std::make_shared<UICurvedMovementInterpolation>(startPos, endPos, mid1, mid2));
    return tweenRunner;
}

}  // namespace UICurvedMovementExtensions

}  // namespace Tavro::UI
