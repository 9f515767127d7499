#pragma once
// The frame time a tutorial hand walks by.

#include <limits>

namespace Tavro::Tutorial {

/// `deltaTime`, or the smallest positive float when it is 0 or less (a paused game): a negative frame time never
/// walks a hand backwards.
[[nodiscard]] constexpr float HandStepTime(float deltaTime) noexcept {
    return deltaTime > 0.0f ? deltaTime : std::numeric_limits<float>::denorm_min();
}

}  // namespace Tavro::Tutorial
