#pragma once

#include "engine/math/Vector2Int.h"

namespace Tavro::Grid {

/// Quarter turns of a grid step.
struct Vector2IntExtensions {
    /// (v.y, -v.x).
    [[nodiscard]] static constexpr Engine::Vector2Int TavRotateClockwise90(Engine::Vector2Int v) noexcept {
        return {v.y, -v.x};
    }
    /// (-v.y, v.x).
    [[nodiscard]] static constexpr Engine::Vector2Int TavRotateCounterClockwise90(Engine::Vector2Int v) noexcept {
        return {-v.y, v.x};
    }
};

}  // namespace Tavro::Grid
