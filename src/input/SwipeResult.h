#pragma once
// SwipeDirection and SwipeResult: what a swipe detector reports.

#include <cstdint>

#include "engine/math/Vector2Int.h"

namespace Tavro::Input {

enum class SwipeDirection : std::int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, NumberOfDirections = 5 };

struct SwipeResult {
    SwipeDirection swipeDirection = SwipeDirection::None;
    /// The grid step of the direction: Left (-1, 0), Right (1, 0), Up (0, 1), Down (0, -1), else (0, 0).
    [[nodiscard]] Engine::Vector2Int DirVec2i() const noexcept;
};

}  // namespace Tavro::Input
