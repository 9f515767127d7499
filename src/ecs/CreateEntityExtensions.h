#pragma once

#include <type_traits>
#include <utility>

#include "ecs/World.h"

namespace Tavro::Ecs {

struct CreateEntityExtensions {
    /// A new entity holding exactly `component1`, created at once (also during an iteration). The value is written
    /// through SetNewComponent, so the assign hook runs as for every first write; then the archetype's entity
    /// constructors run on the new row. A new archetype is offered to the queries before the entity moves in.
    template <class Component1>
    static Entity CreateEntity(World& world, Component1 component1) {
        using C = std::remove_cvref_t<Component1>;
        const int id = CheckedComponentId<C>();
        const Entity entity = world.CreateEntity();
        world.entityDataList.Item(entity.id.idx).componentBitSet.SetBit(id);
        const BitSet set = world.entityDataList.Item(entity.id.idx).componentBitSet;
        Archetype* archetype = world.CreateArchetype(set);
        world.ChangeArchetype(entity.id, archetype);
        const int row = world.entityDataList.Item(entity.id.idx).archetypeIdx;
        archetype->GetComponentPool<C>()->SetNewComponent(row, std::move(component1));
        archetype->ConstructNewEntity(row);
        return entity;
    }
};

}  // namespace Tavro::Ecs
