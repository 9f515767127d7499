/*
 * Finds an archetype by its exact set: first the last result, then the set's hash chain, and only
 * then a new archetype. Nodes hold raw pointers; the archetypes vector owns the objects.
 */
#include "ecs/ArchetypeMap.h"

#include <cstdint>

#include "ecs/Hashing.h"

namespace Tavro::Ecs {

int ArchetypeMap::BucketIndex(const BitSet& componentBitSet) noexcept {
    const std::int32_t h = CombineHash(BitSet::Hash(componentBitSet));
    // Negating as unsigned avoids overflow for the most negative value.
    const std::uint32_t magnitude = h < 0 ? 0u - static_cast<std::uint32_t>(h) : static_cast<std::uint32_t>(h);
    return static_cast<int>(magnitude % kBuckets);
}

Archetype* ArchetypeMap::GetArchetype(const BitSet& componentBitSet, bool& newArchetypeGenerated) {
    newArchetypeGenerated = false;
    if (cachedArchetype && cachedArchetype->componentBitSet.IsSame(componentBitSet)) return cachedArchetype;

    // Points at the link itself, so after a fruitless search it is the chain's empty tail, where
    // the new node goes.
    std::unique_ptr<Node>* link = &buckets[static_cast<std::size_t>(BucketIndex(componentBitSet))];
    for (; *link; link = &(*link)->next) {
        if ((*link)->archetype->componentBitSet.IsSame(componentBitSet)) {
            cachedArchetype = (*link)->archetype;
            return cachedArchetype;
        }
    }
    // Everything that can throw happens before the archetype is linked anywhere.
    auto archetype = std::make_unique<Archetype>(componentBitSet.Clone());
    auto node = std::make_unique<Node>(Node{archetype.get(), nullptr});
    // With room reserved, the push_back below cannot throw and leave a linked node whose archetype
    // is gone.
    archetypes.reserve(archetypes.size() + 1);
    *link = std::move(node);
    archetypes.push_back(std::move(archetype));
    newArchetypeGenerated = true;
    cachedArchetype = archetypes.back().get();
    return cachedArchetype;
}

}  // namespace Tavro::Ecs
