/*
 * Produces repeatable pseudo-random numbers from four 32-bit words of state. NextUInt advances
 * that state, and the other draws shape its output into ranges, discs and spheres. The static
 * functions forward to one shared instance, so their callers all consume a single sequence.
 */
#include "engine/math/Random.h"

#include <chrono>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

Random::Random(std::uint32_t seed) noexcept { Seed(seed); }

void Random::Seed(std::uint32_t seed) noexcept {
    // Spread the seed over the four words with a multiplicative recurrence so nearby seeds diverge at once.
    state_[0] = seed;
    // Seed 0 gives 0, 1, 1812433254 and so on, so no seed leaves all four words zero.
    for (std::size_t i = 1; i < state_.size(); ++i) state_[i] = state_[i - 1] * 1812433253u + 1u;
}

void Random::SetState(const State& state) noexcept {
    // Shifts and xors turn an all-zero state into itself, which would return 0 forever.
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
        Seed(0);
        return;
    }
    state_ = state;
}

std::uint32_t Random::NextUInt() noexcept {
    std::uint32_t t = state_[0];
    t ^= t << 11;
    t ^= t >> 8;
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t;
    return state_[3];
}

int Random::NextRange(int min, int maxExclusive) noexcept {
    // Returns without a draw and keeps the modulo below from dividing by zero.
    if (min == maxExclusive) return min;
    // 64-bit spans so that ranges wider than INT_MAX do not overflow.
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
    const std::uint64_t width = static_cast<std::uint64_t>(span < 0 ? -span : span);
    const auto offset = static_cast<std::int64_t>(NextUInt() % width);
    // Reversed bounds count down from min: (5, 2) has width 3 and yields 5, 4 or 3, still
    // excluding the second bound.
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float Random::NextValue() noexcept {
    // 23 random bits map exactly onto floats, and dividing by 2^23 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::NextRange(float min, float maxInclusive) noexcept {
    return Math::LerpUnclamped(min, maxInclusive, NextValue());
}

Vector2 Random::NextInsideUnitCircle() noexcept {
    const float angle = NextValue() * 2.0f * Math::PI;
    // Area grows with the radius squared, so the root keeps points from crowding the centre.
    const float radius = std::sqrt(NextValue());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::NextOnUnitSphere() noexcept {
    // Equal slices of z cover equal areas of a sphere, so a uniform z gives a uniform surface.
    const float z = NextRange(-1.0f, 1.0f);
    const float angle = NextValue() * 2.0f * Math::PI;
    const float r = std::sqrt(Math::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 Random::NextInsideUnitSphere() noexcept {
    const Vector3 direction = NextOnUnitSphere();
    // Volume grows with the cube of the radius; a draw of 0.125 gives radius 0.5.
    return direction * std::cbrt(NextValue());
}

Random& Random::Default() noexcept {
    // Created and clock-seeded on first use. Later draws take no lock, so threads should use their
    // own instances.
    static Random instance(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return instance;
}

void Random::InitState(std::uint32_t seed) noexcept { Default().Seed(seed); }
// Argument types pick the overload: Range(0, 1) is always 0, while Range(0.0f, 1.0f) covers the
// interval.
int Random::Range(int min, int maxExclusive) noexcept { return Default().NextRange(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) noexcept { return Default().NextRange(min, maxInclusive); }
float Random::Value() noexcept { return Default().NextValue(); }
Vector2 Random::InsideUnitCircle() noexcept { return Default().NextInsideUnitCircle(); }
Vector3 Random::InsideUnitSphere() noexcept { return Default().NextInsideUnitSphere(); }
Vector3 Random::OnUnitSphere() noexcept { return Default().NextOnUnitSphere(); }

}  // namespace Engine
