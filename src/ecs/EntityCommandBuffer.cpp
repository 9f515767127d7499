/*
 * Turns a recorded batch into bit changes, archetype moves and value writes on the world. Playback
 * notes for each operation whether its entity is alive and had the component, DecideWrites uses
 * those notes to pick at most one write per entity and type, and the writes run after the moves.
 * opStates_ runs parallel to componentOperations, and the recorded lists stay untouched until
 * Clear empties them on success or failure.
 */
#include "ecs/EntityCommandBuffer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/Assert.h"
#include "ecs/ComponentIdManager.h"
#include "ecs/World.h"

namespace Tavro::Ecs {

EntityCommandBuffer::EntityCommandBuffer(World& world) : world_(world) {
    const auto ids = static_cast<std::size_t>(ComponentIdManager::NumberOfComponents());
    addOperationPoolMap.resize(ids);
    removeOperationPoolMap.resize(ids);
}

void EntityCommandBuffer::ExecuteOperations() {
    TAVRO_ASSERT(!playingBack_, "an iteration started during playback (from a component hook?)");
    playingBack_ = true;
    try {
        Playback();
    } catch (...) {
        // This must come before Clear, because it finds the affected entities through the recorded
        // operations.
        RestoreBits();
        Clear();
        playingBack_ = false;
        throw;
    }
    Clear();
    playingBack_ = false;
}

void EntityCommandBuffer::Playback() {
    for (int i = 0; i < destroyedEntities.numberOfItems; ++i) world_.DestroyEntity(destroyedEntities.Item(i));

    const int n = componentOperations.numberOfItems;
    opStates_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const ComponentOperation op = componentOperations.Item(i);
        OpState& state = opStates_[static_cast<std::size_t>(i)];
        state = {world_.IsEntityAlive(op.entityId), false, WriteMode::None};
        if (state.alive) {
            // The bit is read before this operation changes it, so the first operation of an
            // entity and type sees the state before the batch.
            state.bitBefore = world_.entityDataList.Item(op.entityId.idx).componentBitSet.IsBitSet(op.componentId);
            op.operationPool->UpdateBitSet(world_, op.entityId, op.dataIdx);
        }
        // An entity is listed once per operation. Repeats do no harm: on a later visit it is
        // already in its final archetype and is not moved again.
        changedEntities.Add() = op.entityId;
    }
    DecideWrites();

    for (int i = 0; i < changedEntities.numberOfItems; ++i) {
        const EntityId entityId = changedEntities.Item(i);
        if (!world_.IsEntityAlive(entityId)) continue;
        bool created = false;
        Archetype* archetype =
            world_.archetypeMap.GetArchetype(world_.entityDataList.Item(entityId.idx).componentBitSet, created);
        const std::size_t queryCount = world_.queries.size();
        if (archetype != world_.entityDataList.Item(entityId.idx).archetype)
            world_.ChangeArchetype(entityId, archetype);
        if (created) world_.UpdateQueries(archetype, queryCount);
    }

    // Values wait until all moves are done, so the slot of a gained component exists in the final
    // archetype. Removes, superseded adds and operations on dead entities have mode None.
    for (int i = 0; i < n; ++i) {
        const WriteMode mode = opStates_[static_cast<std::size_t>(i)].mode;
        if (mode == WriteMode::None) continue;
        const ComponentOperation op = componentOperations.Item(i);
        op.operationPool->Execute(world_, op.entityId, op.dataIdx, mode);
    }
}

void EntityCommandBuffer::DecideWrites() {
    // Group the live operations by (entity, type), keeping request order inside each group.
    order_.clear();
    for (int i = 0; i < componentOperations.numberOfItems; ++i) {
        if (!opStates_[static_cast<std::size_t>(i)].alive) continue;
        const ComponentOperation& op = componentOperations.Item(i);
        // The entity index fills the upper 32 bits and the component id the lower 32. The
        // generation can be left out, since only live operations get here and an index has one
        // live generation.
        const auto key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(op.entityId.idx)) << 32 |
                         static_cast<std::uint32_t>(op.componentId);
        order_.push_back({key, i});
    }
    // Equal keys are ordered by request index, so the unstable sort still keeps request order.
    std::sort(order_.begin(), order_.end());

    for (std::size_t g = 0; g < order_.size();) {
        std::size_t end = g;
        bool removed = false;
        int lastAdd = -1;
        for (; end < order_.size() && order_[end].first == order_[g].first; ++end) {
            const int i = order_[end].second;
            if (componentOperations.Item(i).isAdd) lastAdd = i;
            else removed = true;
        }
        // Example: add, remove, add as requests 0, 1, 2 gives request 2 ResetThenAssign if the
        // component was there before, else Assign. A group ending in a remove gets no write.
        if (componentOperations.Item(order_[end - 1].second).isAdd) {  // the pair ends with the component
            const bool hadBefore = opStates_[static_cast<std::size_t>(order_[g].second)].bitBefore;
            opStates_[static_cast<std::size_t>(lastAdd)].mode =
                !hadBefore ? WriteMode::Assign : (removed ? WriteMode::ResetThenAssign : WriteMode::Overwrite);
        }
        g = end;
    }
}

void EntityCommandBuffer::RestoreBits() noexcept {
    // Changes that were not carried out are dropped: each record's bits go back to its archetype's set.
    for (int i = 0; i < componentOperations.numberOfItems; ++i) {
        const EntityId entityId = componentOperations.Item(i).entityId;
        if (!world_.IsEntityAlive(entityId)) continue;
        EntityData& record = world_.entityDataList.Item(entityId.idx);
        // The record's current archetype decides: an entity already moved keeps its new set, and
        // one still waiting gets its old set back.
        if (record.archetype) record.componentBitSet = record.archetype->componentBitSet;
        else record.componentBitSet.ClearAll();
    }
}

// Lowering the counts keeps the arrays' storage for the next batch. Component values live in the
// operation pools, which are reset separately.
void EntityCommandBuffer::Clear() noexcept {
    componentOperations.numberOfItems = 0;
    changedEntities.numberOfItems = 0;
    destroyedEntities.numberOfItems = 0;
    for (IOperationPool* pool : usedOperationPools_) pool->Reset();
}

}  // namespace Tavro::Ecs
