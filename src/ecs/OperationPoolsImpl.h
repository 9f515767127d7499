/*
 * Plays back recorded adds and removes in two phases that share the entity's component bits.
 * UpdateBitSet first applies operations to the bits alone; after the entity has moved to its
 * archetype, Execute writes the values that survive. Both skip entities that are no longer alive.
 */
#pragma once
// The operation pools' playback steps; included by World.h once World is complete.

#include "ecs/OperationPools.h"
#include "ecs/World.h"

namespace Tavro::Ecs {

template <class T>
void AddOperationPool<T>::UpdateBitSet(World& world, EntityId entityId, int operationIdx) {
    if (!world.IsEntityAlive(entityId)) return;
    BitSet& bits = world.entityDataList.Item(entityId.idx).componentBitSet;
    const int id = ComponentId<T>();
    AddComponentOperation<T>& operation = operations.Item(operationIdx);
    if (bits.IsBitSet(id)) return;
    // Set relative to the bits at this point in the batch: for an entity that starts with T,
    // remove then add sets it, while a lone add does not.
    operation.newComponent = true;
    bits.SetBit(id);
}

template <class T>
void AddOperationPool<T>::Execute(World& world, EntityId entityId, int operationIdx, WriteMode mode) {
    if (!world.IsEntityAlive(entityId)) return;
    EntityData& record = world.entityDataList.Item(entityId.idx);
    // A pair that ends the batch without T has no slot to write.
    if (!record.componentBitSet.IsBitSet(ComponentId<T>())) return;
    ComponentPool<T>* pool = record.archetype->GetComponentPool<T>();
    const int row = record.archetypeIdx;
    // The value is moved out below, so an operation can deliver it only once.
    T& value = operations.Item(operationIdx).componentValue;
    switch (mode) {
        case WriteMode::None: break;
        case WriteMode::Overwrite: pool->Item(row) = std::move(value); break;
        case WriteMode::Assign: pool->SetNewComponent(row, std::move(value)); break;
        case WriteMode::ResetThenAssign:
            pool->ResetSlot(row);
            pool->SetNewComponent(row, std::move(value));
            break;
    }
}

template <class T>
void RemoveOperationPool<T>::UpdateBitSet(World& world, EntityId entityId, int) {
    if (!world.IsEntityAlive(entityId)) return;
    world.entityDataList.Item(entityId.idx).componentBitSet.ClearBit(ComponentId<T>());
}

}  // namespace Tavro::Ecs
