#pragma once
// Seedable pseudo-random numbers that repeat exactly for a seed on every machine and standard library.

#include <array>
#include <cstdint>

#include "engine/math/Fwd.h"

namespace Engine {

/// xorshift128 generator. An instance is an independent stream; the static functions use one process-wide
/// stream (Default()) that is not thread-safe and is meant for the main thread.
class Random {
public:
    /// The generator's whole state; save and restore it to replay a sequence.
    using State = std::array<std::uint32_t, 4>;

    explicit Random(std::uint32_t seed) noexcept;

    /// Restarts this stream from seed.
    void Seed(std::uint32_t seed) noexcept;
    [[nodiscard]] State GetState() const noexcept { return state_; }
    /// Restores a state from GetState; an all-zero state (which would stay zero forever) is reseeded with 0.
    void SetState(const State& state) noexcept;

    /// The next raw 32-bit output.
    [[nodiscard]] std::uint32_t NextUInt() noexcept;
    /// An int in [min, maxExclusive); min when the range is empty; in (maxExclusive, min] when reversed.
    [[nodiscard]] int NextRange(int min, int maxExclusive) noexcept;
    /// A float in [min, maxInclusive] (either order).
    [[nodiscard]] float NextRange(float min, float maxInclusive) noexcept;
    /// A float in [0, 1], both ends included.
    [[nodiscard]] float NextValue() noexcept;
    /// A point uniformly inside the unit disc.
    [[nodiscard]] Vector2 NextInsideUnitCircle() noexcept;
    /// A point uniformly inside the unit ball.
    [[nodiscard]] Vector3 NextInsideUnitSphere() noexcept;
    /// A uniformly distributed unit vector.
    [[nodiscard]] Vector3 NextOnUnitSphere() noexcept;

    /// The process-wide stream behind the static functions (seeded from the clock at start-up).
    [[nodiscard]] static Random& Default() noexcept;
    /// Restarts the process-wide stream from seed.
    static void InitState(std::uint32_t seed) noexcept;
    [[nodiscard]] static int Range(int min, int maxExclusive) noexcept;
    [[nodiscard]] static float Range(float min, float maxInclusive) noexcept;
    [[nodiscard]] static float Value() noexcept;
    [[nodiscard]] static Vector2 InsideUnitCircle() noexcept;
    [[nodiscard]] static Vector3 InsideUnitSphere() noexcept;
    [[nodiscard]] static Vector3 OnUnitSphere() noexcept;

private:
    State state_{};
};

}  // namespace Engine
