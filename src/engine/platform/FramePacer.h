#pragma once
// Paces the window loop to Application::TargetFrameRate.

#include <chrono>

namespace Engine {

/// Keeps frames on a fixed grid of deadlines 1/fps apart, so that a slow frame is made up by the next ones
/// instead of shifting every later frame. A loop that falls more than one period behind starts a new grid rather
/// than running frames back to back to catch up. Not thread-safe; one per loop.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// How long to wait at `now` before the next frame for targetFps; 0 when unpaced (targetFps <= 0).
    /// Advances the deadline grid, so call it once per frame.
    [[nodiscard]] Clock::duration NextDelay(Clock::time_point now, int targetFps) noexcept;

    /// Sleeps for NextDelay(now, Application::TargetFrameRate()).
    void Wait();

private:
    Clock::time_point deadline{};
    bool anchored = false;
};

}  // namespace Engine
