#pragma once
// The hash combiner of one and of two 32-bit values. Deterministic; nothing may depend on its values beyond
// "equal inputs give equal codes". Computed unsigned so it never overflows a signed type.

#include <cstdint>

namespace Tavro::Ecs {

[[nodiscard]] constexpr std::uint32_t MixHash(std::uint32_t value) noexcept {
    std::uint32_t h = value + 0x9E3779B9u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

[[nodiscard]] constexpr std::int32_t CombineHash(std::int32_t value) noexcept {
    return static_cast<std::int32_t>(MixHash(static_cast<std::uint32_t>(value)));
}

[[nodiscard]] constexpr std::int32_t CombineHash(std::int32_t first, std::int32_t second) noexcept {
    const std::uint32_t h = MixHash(static_cast<std::uint32_t>(first)) * 31u + static_cast<std::uint32_t>(second);
    return static_cast<std::int32_t>(MixHash(h));
}

}  // namespace Tavro::Ecs
