#pragma once
// EntityDataList: a world's entity records. Records are never removed: a freed record goes onto a LIFO free list
// and is handed out again with the next generation.
//
// Invalidation: references from Add() and Item() point into one array that doubles when full; do not keep one across
// an operation that may create an entity.

#include "ecs/ECSDynamicArray.h"
#include "ecs/EntityData.h"

namespace Tavro::Ecs {

class EntityDataList {
public:
    /// Both capacities must be at least 1. Each of the first `initCapacity` slots gets its bit set at once.
    EntityDataList(int initCapacity, int freeIndicesInitCapacity);

    /// A record for a new entity: the most recently freed one (generation -g-1 becomes g+1), else a new slot.
    EntityData& Add(int& idx);
    /// Returns a live record to the free list: generation complemented, archetype cleared, row -1, bits cleared.
    void Free(int idx);
    /// Record i (bounded by the array's capacity only).
    [[nodiscard]] EntityData& Item(int i) { return items.Item(i); }

    ECSDynamicArray<EntityData> items;
    ECSDynamicArray<int> freeIndices;
};

}  // namespace Tavro::Ecs
