#pragma once
// PathWalker2D: a position on a 2D polyline, moved along it by PathMath2D.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Tavro::Core {

struct PathWalker2D {
    /// Index of the point that starts the current segment.
    std::int32_t currentIdx = 0;
    /// Distance along the current segment from that point.
    float currentDistanceToIdx = 0.0f;
    Engine::Vector2 currentPosition{};
};

}  // namespace Tavro::Core
