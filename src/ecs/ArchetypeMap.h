#pragma once
// ArchetypeMap: finds the one archetype of a component set, creating it on first need. 128 fixed hash chains and a
// one-entry cache of the last result. Archetypes are only ever added; the map owns them.

#include <array>
#include <memory>
#include <vector>

#include "ecs/Archetype.h"

namespace Tavro::Ecs {

class ArchetypeMap {
public:
    struct Node {
        Archetype* archetype;
        std::unique_ptr<Node> next;
    };
    static constexpr int kBuckets = 128;

    /// The archetype of exactly `componentBitSet`; `newArchetypeGenerated` tells whether this call made it (from a
    /// copy of the set: the caller may change its set afterwards). The result lives as long as the map. When making
    /// the archetype fails, nothing is linked.
    Archetype* GetArchetype(const BitSet& componentBitSet, bool& newArchetypeGenerated);

    /// |mix(Hash(set))| mod 128, with the most negative value giving 0.
    [[nodiscard]] static int BucketIndex(const BitSet& componentBitSet) noexcept;

    /// Every archetype in creation order.
    std::vector<std::unique_ptr<Archetype>> archetypes;
    std::array<std::unique_ptr<Node>, kBuckets> buckets;
    Archetype* cachedArchetype = nullptr;
};

}  // namespace Tavro::Ecs
