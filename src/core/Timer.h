#pragma once
// Timer: a plain value that counts elapsed time against a duration. Its updating calls change the value they are
// called on, so owners call them on the stored field (a component's `auto&`), never on a copy.

#include <string>

#include "engine/Reflect.h"

namespace Tavro::Core {

struct Timer {
    /// Seconds to count to.
    float duration = 0.0f;
    /// Elapsed seconds.
    float timer = 0.0f;
    /// Cleared by the constructor and Restart; nothing else sets or reads it.
    bool firtCompleteFlag = false;

    Timer() = default;
    explicit Timer(float duration) noexcept : duration(duration) {}

    /// Counts towards the duration and stops there. Returns true only on calls made after the duration had been
    /// reached: the call that reaches it returns false (Done() is already true then).
    bool Update(float deltaTime) noexcept;

    /// Counts and wraps around, keeping the surplus; true on the call that reaches or passes the duration. With a
    /// duration of 0 (or less) every call returns true and sets the elapsed time to 0.
    bool UpdateLooped(float deltaTime) noexcept;

    /// Back to 0 elapsed; the duration stays.
    void Restart() noexcept {
        timer = 0.0f;
        firtCompleteFlag = false;
    }

    /// Elapsed / duration, at most 1 (no lower clamp); 1 for a duration of exactly 0.
    [[nodiscard]] float NormalizedTime() const noexcept;
    [[nodiscard]] bool Done() const noexcept { return timer >= duration; }
    [[nodiscard]] float TimePassed() const noexcept { return timer; }

    /// "elapsed/duration" in the shortest round-trip form of each number: a 2 s timer at 0.5 s reads 0.5/2.
    [[nodiscard]] std::string ToString() const;

    ENGINE_REFLECT(Timer, duration, timer, firtCompleteFlag)
};

}  // namespace Tavro::Core
