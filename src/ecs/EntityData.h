#pragma once

#include <cstdint>

#include "ecs/BitSet.h"

namespace Tavro::Ecs {

class Archetype;

/// One record of the entity table. Outside a world operation, a live record with an archetype has the archetype's
/// component set in `componentBitSet` and its own handle in row `archetypeIdx`.
struct EntityData {
    /// 0 or more while live, below 0 while free (0, -1, 1, -2, 2, ...).
    std::int32_t generationId = 0;
    /// Not owned; null for a fresh or freed record and for an entity that never had a component.
    Archetype* archetype = nullptr;
    /// The row in `archetype`; -1 in a freed record.
    std::int32_t archetypeIdx = 0;
    /// Allocated once per record slot and reused by every entity of the record.
    BitSet componentBitSet;
    /// Reserved; always 0.
    std::int32_t flag = 0;
};

}  // namespace Tavro::Ecs
