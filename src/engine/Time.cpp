/*
 * Gives game code read access to one shared clock state, which detail::Clock() hands out by
 * reference for changing. Only the time scale and the fixed step can be set through Time.
 */
#include "engine/Time.h"

namespace Engine {

detail::TimeState& detail::Clock() noexcept {
    static TimeState state;
    return state;
}

float Time::Delta() noexcept {
    const auto& clock = detail::Clock();
    // During a fixed step this returns the fixed step length, so the same movement code works in
    // both kinds of update.
    return clock.inFixedStep ? clock.fixedDelta : clock.delta;
}
float Time::UnscaledDelta() noexcept { return detail::Clock().unscaledDelta; }
float Time::FixedDelta() noexcept { return detail::Clock().fixedDelta; }
float Time::Now() noexcept { return static_cast<float>(detail::Clock().now); }
float Time::UnscaledNow() noexcept { return static_cast<float>(detail::Clock().unscaledNow); }
std::int64_t Time::FrameCount() noexcept { return detail::Clock().frameCount; }
float Time::Scale() noexcept { return detail::Clock().scale; }

void Time::SetScale(float scale) noexcept { detail::Clock().scale = scale < 0.0f ? 0.0f : scale; }

void Time::SetFixedDelta(float seconds) noexcept {
    // Zero, negative and NaN values are ignored and the previous step stays.
    if (seconds > 0.0f) detail::Clock().fixedDelta = seconds;
}

}  // namespace Engine
