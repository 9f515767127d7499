#pragma once
// Radius and resolution of a generated tube.

#include <cstdint>

#include "engine/Reflect.h"

namespace Tavro::LineRenderer3D {

/// Plain authored record. The generators read values below the limits as the limits (n at least 3, K at
/// least 0), so a stray value cannot size the arrays negatively.
struct PipeMeshSettings {
    /// Tube radius r.
    float radius = 0.25f;
    /// Vertices per ring, n (at least 3). The first and last coincide, closing the ring on a seam.
    std::int32_t nVertexPerLoop = 10;
    /// Rings placed at each inner point, K (at least 0); 0 draws one straight tube from end to end.
    std::int32_t nCornerLoops = 1;
    /// Texture coordinate v per unit of path length.
    float lengthToUV = 0.01f;
    /// Ring angle offset in degrees; only the faceted generator reads it.
    float angleOffset = 0.0f;

    ENGINE_REFLECT(PipeMeshSettings, radius, nVertexPerLoop, nCornerLoops, lengthToUV, angleOffset)
};

}  // namespace Tavro::LineRenderer3D
