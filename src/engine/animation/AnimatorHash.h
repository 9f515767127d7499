#pragma once
// The fixed string hash by which animator states are named in code.

#include <cstdint>
#include <string_view>

namespace Engine {

/// 32-bit FNV-1a over the bytes of the text, read as a signed int: offset basis 2166136261, and for each byte
/// h = (h ^ byte) * 16777619 modulo 2^32. Stable across runs and builds, so hashes may be stored. States are
/// looked up by the hash of their full path ("Base Layer.CubeDestroy": layer name, a dot, state name) or of their
/// short name ("CubeDestroy"). Collisions are not detected.
[[nodiscard]] constexpr std::int32_t AnimatorHash(std::string_view text) noexcept {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace Engine
