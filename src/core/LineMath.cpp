#include "core/LineMath.h"

namespace Tavro::Core {

using Engine::Vector3;

Vector3 LineMath::GetClosestPointOnLine(Vector3 point, Vector3 lineP1, Vector3 lineP2) {
    Vector3 d = lineP2 - lineP1;
    float t = Vector3::Dot(point - lineP1, d) / Vector3::Dot(d, d);
    return lineP1 + d * t;
}

Vector3 LineMath::GetClosestPointOnLineSegment(Vector3 point, Vector3 lineP1, Vector3 lineP2) {
    // A zero-length segment has no line (0/0); it ends up at lineP2 like any tie, without computing a NaN.
    if (lineP1 != lineP2) {
        Vector3 c = GetClosestPointOnLine(point, lineP1, lineP2);
        if (Vector3::Dot(lineP1 - c, lineP2 - c) < 0.0f) return c;
    }
    return (point - lineP2).SqrMagnitude() > (point - lineP1).SqrMagnitude() ? lineP1 : lineP2;
}

}  // namespace Tavro::Core
