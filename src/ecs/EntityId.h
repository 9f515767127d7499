#pragma once

#include <cstdint>

namespace Tavro::Ecs {

/// The identity part of every handle: the record's index and its generation when the handle was made.
struct EntityId {
    std::int32_t idx = 0;
    std::int32_t generationId = 0;

    constexpr EntityId() noexcept = default;
    constexpr EntityId(std::int32_t idx, std::int32_t generationId) noexcept : idx(idx), generationId(generationId) {}
    constexpr bool operator==(const EntityId&) const noexcept = default;
};

}  // namespace Tavro::Ecs
