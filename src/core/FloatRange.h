#pragma once
// FloatRange: an authored range of floats to draw random values from.

namespace Tavro::Core {

struct FloatRange {
    float minInclusive = 0.0f;
    float maxInclusive = 0.0f;

    /// A value from the engine's process-wide random generator between the two bounds, both included.
    [[nodiscard]] float Random() const;
};

}  // namespace Tavro::Core
