/*
 * Derives the wait before each frame from a stored deadline; NextDelay does the arithmetic and
 * Wait supplies the clock and sleeps.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/Application.h"

namespace Engine {

FramePacer::Clock::duration FramePacer::NextDelay(Clock::time_point now, int targetFps) noexcept {
    if (targetFps <= 0) {
        anchored = false;
        return Clock::duration::zero();
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    if (!anchored) {
        anchored = true;
        deadline = now;
        return Clock::duration::zero();
    }
    deadline += period;
    // At 50 fps with a deadline of 120 ms, now = 115 waits 5 ms, now = 130 waits nothing but keeps
    // the grid, and now = 145 restarts it at 145.
    if (now - deadline > period) {
        deadline = now;
        return Clock::duration::zero();
    }
    return deadline > now ? deadline - now : Clock::duration::zero();
}

void FramePacer::Wait() {
    const auto delay = NextDelay(Clock::now(), Application::TargetFrameRate());
    if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
}

}  // namespace Engine
