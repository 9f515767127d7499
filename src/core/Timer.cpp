/*
 * Advances a one-shot or looping timer by the caller's frame time and formats it as text, with all
 * state held in the Timer value itself.
 */
#include "core/Timer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tavro::Core {

namespace {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // to_chars writes a lower-case exponent; the text uses an upper-case one, so 1e+20 becomes
    // 1E+20.
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

}  // namespace

bool Timer::Update(float deltaTime) noexcept {
    if (timer >= duration) return true;
    timer += deltaTime;
    if (timer >= duration) timer = duration;
    return false;
}

bool Timer::UpdateLooped(float deltaTime) noexcept {
    timer += deltaTime;
    if (timer < duration) return false;
    // The wrap divides by the duration and clamps into [0, duration]: a zero (or negative) loop simply restarts.
    if (duration <= 0.0f) {
        timer = 0.0f;
        return true;
    }
    // Whole periods are dropped at once: a duration of 2 and an elapsed 5 leave 5 - 2 * 2 = 1,
    // reported by a single true.
    timer = std::clamp(timer - duration * std::floor(timer / duration), 0.0f, duration);
    return true;
}

float Timer::NormalizedTime() const noexcept {
    // Answered before the division, which would give NaN for 0 / 0.
    if (duration == 0.0f) return 1.0f;
    return std::min(timer / duration, 1.0f);
}

std::string Timer::ToString() const { return FloatText(timer) + "/" + FloatText(duration); }

}  // namespace Tavro::Core
