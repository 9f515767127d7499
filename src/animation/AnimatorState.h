#pragma once
// AnimatorState: one layer's current state as a listener compares it between polls.

#include <cstdint>

namespace Tavro::Animation {

struct AnimatorState {
    /// Full-path hash of the state.
    std::int32_t stateHash = 0;
    /// Whole passes through the state: the normalized time truncated toward zero.
    std::int32_t loopCount = 0;
    /// The fractional part of the normalized time.
    float normalizedTime = 0.0f;
};

}  // namespace Tavro::Animation
