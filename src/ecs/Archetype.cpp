/*
 * Builds the pools of one component set and runs the constructors for a new row. One pass over the
 * set's ids fills both vectors, so componentPools[k] belongs to componentIds[k], the pairing
 * GetComponentPool relies on.
 */
#include "ecs/Archetype.h"

#include "ecs/ComponentIdManager.h"

namespace Tavro::Ecs {

Archetype::Archetype(BitSet set) : componentBitSet(std::move(set)) {
    entityConstructors.reserve(4);
    const auto n = static_cast<std::size_t>(componentBitSet.NumberOfSetBits());
    componentPools.reserve(n);
    componentIds.reserve(n);
    for (int id : componentBitSet.Iterate()) {
        componentPools.push_back(ComponentIdManager::MakeComponentPool(id));
        componentIds.push_back(id);
    }
}

void Archetype::ConstructNewEntity(int entityIdx) {
    // Indexing and rereading the size survive an append that reallocates the list.
    for (std::size_t i = 0; i < entityConstructors.size(); ++i) {
        // Hold a reference: the constructor may append to the list it sits in.
        std::shared_ptr<IEntityConstructor> constructor = entityConstructors[i];
        constructor->Construct(*this, entityIdx);
    }
}

std::string Archetype::ToString() const { return ComponentIdManager::GetComponentNames(componentIds); }

}  // namespace Tavro::Ecs
