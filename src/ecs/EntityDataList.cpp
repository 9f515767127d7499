/*
 * Hands out and takes back entity records by index, using the sign of the generation to tell live
 * from free. Adding prefers a freed index over growing the array, and freeing wipes the record, so
 * a reused one starts without archetype or component bits.
 */
#include "ecs/EntityDataList.h"

#include "ecs/BitSetFactory.h"

namespace Tavro::Ecs {

EntityDataList::EntityDataList(int initCapacity, int freeIndicesInitCapacity)
    : items(initCapacity), freeIndices(freeIndicesInitCapacity) {
    for (int i = 0; i < initCapacity; ++i) items.Item(i).componentBitSet = BitSetFactory::CreateComponentBitSet();
}

EntityData& EntityDataList::Add(int& idx) {
    if (freeIndices.numberOfItems > 0) {
        freeIndices.numberOfItems -= 1;
        idx = freeIndices.Item(freeIndices.numberOfItems);
        EntityData& record = items.Item(idx);
        // Generation 0 was freed as -1 and comes back as 1, so it differs from the 0 kept in older
        // handles.
        record.generationId = -record.generationId;
        return record;
    }
    EntityData& record = items.Add();
    if (record.componentBitSet.WordCount() == 0) record.componentBitSet = BitSetFactory::CreateComponentBitSet();
    idx = items.numberOfItems - 1;
    return record;
}

void EntityDataList::Free(int idx) {
    freeIndices.Add() = idx;
    EntityData& record = items.Item(idx);
    // Complement rather than negation, because -0 would still read as live. A second call for the
    // same record would flip it back to live and list its index twice.
    record.generationId = ~record.generationId;
    record.archetype = nullptr;
    record.archetypeIdx = -1;
    record.flag = 0;
    record.componentBitSet.ClearAll();
}

}  // namespace Tavro::Ecs
