/*
 * Derives segment directions, lengths and ring frames in two passes over the points. The first
 * finds a usable starting direction; the second carries direction, up vector and frame from
 * segment to segment, changing them only where the path turns.
 */
#include "pipemesh/PathData.h"

#include "pipemesh/MathUtils.h"

namespace Tavro::LineRenderer3D {

using Engine::Quaternion;
using Engine::Vector3;

void PathData::UpdateData() {
    const std::size_t m = positions.size();
    if (m < 2) return;
    const std::size_t segments = m - 1;
    if (forwards.size() != segments) {
        forwards = std::vector<Vector3>(segments);
        loopRotations = std::vector<Quaternion>(segments);
        lengths = std::vector<float>(segments);
    }

    // The first direction any segment has; leading zero-length segments borrow it.
    Vector3 direction = Vector3::forward;
    for (std::size_t k = 0; k < segments; ++k) {
        const Vector3 candidate = Vector3::Normalize(positions[k + 1] - positions[k]);
        if (candidate != Vector3::zero) {
            direction = candidate;
            break;
        }
    }
    // Any perpendicular would do as a start; every later up vector is turned from this one.
    Vector3 up = MathUtils::GetOrthogonal(direction);
    Quaternion frame = Quaternion::LookRotation(direction, up);

    totalLength = 0.0f;
    for (std::size_t k = 0; k < segments; ++k) {
        const Vector3 delta = positions[k + 1] - positions[k];
        const float length = delta.Magnitude();
        const Vector3 next = Vector3::Normalize(delta);
        lengths[k] = length;
        totalLength += length;
        if (next != Vector3::zero && next != direction) {
            // Must run before direction is overwritten. Turning from (0,0,1) to (1,0,0) takes up
            // from (0.7071,0.7071,0) to (0,0.7071,-0.7071), still perpendicular to the new
            // direction.
            up = Quaternion::FromToRotation(direction, next) * up;
            direction = next;
            frame = Quaternion::LookRotation(direction, up);
        }
        forwards[k] = direction;
        loopRotations[k] = frame;
    }
}

}  // namespace Tavro::LineRenderer3D
