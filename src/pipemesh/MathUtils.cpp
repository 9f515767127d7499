#include "pipemesh/MathUtils.h"

#include "engine/math/Math.h"

namespace Tavro::LineRenderer3D {

using Engine::Vector3;

Vector3 MathUtils::GetOrthogonal(Vector3 v) noexcept {
    // Both candidates are perpendicular to v; the second covers the v where the first vanishes (v along ±(1,-1,0)).
    const Vector3 a = Vector3::Normalize({v.z, v.z, -v.x - v.y});
    const Vector3 b = Vector3::Normalize({-v.y - v.z, v.x, v.x});
    return a.Magnitude() > Engine::Math::Epsilon ? a : b;
}

Vector3 MathUtils::CalculateBezier(Vector3 startPos, Vector3 startPosHandle, Vector3 endPos, Vector3 endPosHandle,
                                   float t) noexcept {
    const float u = 1.0f - t;
    return startPos * (u * u * u) + startPosHandle * (3.0f * u * u * t) + endPosHandle * (3.0f * u * t * t) +
           endPos * (t * t * t);
}

}  // namespace Tavro::LineRenderer3D
