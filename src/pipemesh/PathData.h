#pragma once
// A polyline and the per-segment frames the tube generators place their rings with.

#include <vector>

#include "engine/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tavro::LineRenderer3D {

/// Plain authored record. The caller writes positions (in the line object's local space) and calls
/// UpdateData; the generators read the derived arrays, which hold one entry per segment.
struct PathData {
    /// The polyline.
    std::vector<Engine::Vector3> positions;
    /// forwards[k]: unit direction from point k to point k + 1.
    std::vector<Engine::Vector3> forwards;
    /// loopRotations[k]: the ring frame of segment k; its z axis is forwards[k].
    std::vector<Engine::Quaternion> loopRotations;
    /// lengths[k]: distance from point k to point k + 1.
    std::vector<float> lengths;
    /// Sum of lengths.
    float totalLength = 0.0f;

    /// Recomputes forwards, lengths, totalLength and loopRotations from positions; does nothing below two
    /// points. The three arrays are replaced only when the number of points changes, so spans into them stay
    /// valid across calls with the same count.
    ///
    /// The frames are rotation-minimising: each segment's up vector is the previous one turned by the shortest
    /// rotation between the two directions, so the rings do not twist. A segment no longer than 1e-5 has no
    /// direction of its own: it takes the previous segment's direction and frame (or the next valid one's when
    /// it leads the path; (0,0,1) when no segment has a direction), so repeated points never turn into NaN.
    void UpdateData();

    // Only the polyline is authored; the rest is derived.
    ENGINE_REFLECT(PathData, positions)
};

}  // namespace Tavro::LineRenderer3D
