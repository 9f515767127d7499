#pragma once
// Time: the frame clock as the player advances it.

#include <cstdint>

namespace Engine {

/// Frame time values. Main thread only; the player writes them at the start of every frame.
/// Inside FixedUpdate, Delta() reads the fixed step.
class Time {
public:
    /// Scaled frame time in seconds (the fixed step inside FixedUpdate).
    [[nodiscard]] static float Delta() noexcept;
    [[nodiscard]] static float UnscaledDelta() noexcept;
    [[nodiscard]] static float FixedDelta() noexcept;
    /// Scaled time since the player booted, at the start of this frame.
    [[nodiscard]] static float Now() noexcept;
    [[nodiscard]] static float UnscaledNow() noexcept;
    /// Frames begun since boot; 1 during the first frame.
    [[nodiscard]] static std::int64_t FrameCount() noexcept;
    [[nodiscard]] static float Scale() noexcept;

    /// Negative values are stored as 0.
    static void SetScale(float scale) noexcept;
    /// Values at or below 0 are refused (the fixed step stays as it was).
    static void SetFixedDelta(float seconds) noexcept;
};

namespace detail {
struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    double now = 0.0;
    double unscaledNow = 0.0;
    std::int64_t frameCount = 0;
    float scale = 1.0f;
    bool inFixedStep = false;
};
/// The clock the player writes. Reset by the player at boot.
[[nodiscard]] TimeState& Clock() noexcept;
}  // namespace detail

}  // namespace Engine
