/*
 * Carries out a world's structural changes. An entity's component values share one row index
 * across its archetype's pools, and its record in entityDataList names that archetype and row.
 * Creation makes a record without an archetype; later changes move rows between archetypes and
 * fill each hole with the last row. Queries and archetypes are matched whichever is made first.
 * While the lock is up, destruction goes to the command buffer, and the unlock that reaches 0
 * plays it back. Each world also holds a slot whose generation tells its handles from those of
 * earlier worlds.
 */
#include "ecs/World.h"

#include <stdexcept>

#include "ecs/ComponentIdManager.h"

namespace Tavro::Ecs {

namespace WorldTable {
// Constant initialisation means another file's static initialiser already finds a usable vector
// here.
constinit std::vector<Slot> slots;

namespace {
std::vector<std::uint32_t> freeSlots;

void Acquire(World* world, std::uint32_t& slot, std::uint32_t& generation) {
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    // Taken only after emplace_back, which may reallocate the vector and would leave an earlier
    // reference dangling.
    Slot& entry = slots[slot];
    entry.world = world;
    entry.generation += 1;  // odd: occupied
    generation = entry.generation;
}

void Release(std::uint32_t slot) noexcept {
    Slot& entry = slots[slot];
    entry.world = nullptr;
    entry.generation += 1;  // even: every handle of the old world now misses
    try {
        freeSlots.push_back(slot);
    } catch (...) {
        // Without room on the free list the slot is simply never reused.
    }
}
}  // namespace
}  // namespace WorldTable

int World::CheckedCapacity(int entityCapacity) {
    if (entityCapacity < 4)
        throw std::invalid_argument("World needs an entity capacity of at least 4, got " +
                                    std::to_string(entityCapacity));
    return entityCapacity;
}

// The check runs inside the initialiser, so a bad capacity throws before the list is built. A
// capacity of 4 passes 4 / 4 = 1 as second argument; 3 would pass 0.
World::World(int entityCapacity) : entityDataList(CheckedCapacity(entityCapacity), entityCapacity / 4) {
    entityCommandBuffer_ = std::make_unique<EntityCommandBuffer>(*this);
    ComponentIdManager::Init();
    // Comes last because a throwing constructor runs no destructor, so a slot taken earlier would
    // not be released.
    WorldTable::Acquire(this, worldSlot_, worldGeneration_);
}

World::~World() { WorldTable::Release(worldSlot_); }

Entity World::CreateEntity() {
    int idx = 0;
    const EntityData& record = entityDataList.Add(idx);
    return Entity(*this, idx, record.generationId);
}

void World::DestroyEntity(EntityId entityId) {
    if (componentOperationLock_ > 0) {
        entityCommandBuffer_->DestroyEntity(entityId);
        return;
    }
    if (!IsEntityAlive(entityId)) return;
    EntityData& record = entityDataList.Item(entityId.idx);
    if (Archetype* archetype = record.archetype) {
        const int row = record.archetypeIdx;
        const int last = archetype->entities.numberOfItems - 1;
        // The last row fills the hole. With rows 0 to 4 and row 1 destroyed, the entity of row 4
        // moves to row 1, the pools do the same swap, and that entity's record is then pointed at
        // row 1.
        archetype->entities.Item(row) = archetype->entities.Item(last);
        archetype->entities.numberOfItems = last;
        for (auto& pool : archetype->componentPools) pool->SwapAndRemove(row);
        if (row != last) entityDataList.Item(archetype->entities.Item(row).id.idx).archetypeIdx = row;
    }
    // Freed after the pools' reset hooks have run, so an entity created by a hook cannot be given
    // this index.
    entityDataList.Free(entityId.idx);
}

// Leaves the record's componentBitSet alone: AddComponent and RemoveComponent update it before
// they call this.
void World::ChangeArchetype(EntityId entityId, Archetype* newArchetype) {
    EntityData* record = &entityDataList.Item(entityId.idx);
    Archetype* old = record->archetype;
    if (old == newArchetype) return;
    const int oldRow = record->archetypeIdx;

    // The steps that allocate come first; if one fails, the new row is taken back and nothing has moved.
    newArchetype->entities.Add() = Entity(*this, entityId.idx, entityId.generationId);
    const int newRow = newArchetype->entities.numberOfItems - 1;
    auto& newPools = newArchetype->componentPools;
    std::size_t added = 0;
    try {
        // Every pool gets a slot, so newRow is the same index in each of them and in the entity
        // list.
        for (; added < newPools.size(); ++added) newPools[added]->AddComponent();
    } catch (...) {
        // Only the pools that got their slot are undone. newRow is the last row there, so no other
        // entity's value moves.
        for (std::size_t k = 0; k < added; ++k) newPools[k]->SwapAndRemoveComponentMoved(newRow);
        newArchetype->entities.numberOfItems = newRow;
        throw;
    }
    record->archetype = newArchetype;
    record->archetypeIdx = newRow;
    // An entity without an archetype has no old row to move or close up.
    if (!old) return;

    const auto& newIds = newArchetype->componentIds;
    const auto& oldIds = old->componentIds;
    std::size_t i = 0, j = 0;
    // Walks both id lists as a merge, which relies on them being in ascending order. Going from
    // ids 1, 2, 3 to 1, 3 moves 1, discards 2 and moves 3; going the other way skips 2, whose new
    // slot the caller fills.
    while (i < newIds.size() && j < oldIds.size()) {
        if (oldIds[j] < newIds[i]) {
            old->componentPools[j++]->SwapAndRemove(oldRow);
        } else if (oldIds[j] == newIds[i]) {
            // Moved rather than copied: the old slot is removed right after, so values need not be duplicated.
            newArchetype->componentPools[i]->MoveComponentData(*old->componentPools[j], oldRow, newRow);
            old->componentPools[j]->SwapAndRemoveComponentMoved(oldRow);
            ++i, ++j;
        } else {
            ++i;
        }
    }
    // The ids left over are above all new ones, so their components are lost too.
    for (; j < oldIds.size(); ++j) old->componentPools[j]->SwapAndRemove(oldRow);

    // Each old pool has by now moved its last row into oldRow; the entity list must follow, or its
    // rows would no longer match the pools.
    const int last = old->entities.numberOfItems - 1;
    if (oldRow != last) old->entities.Item(oldRow) = old->entities.Item(last);
    old->entities.numberOfItems = last;
    // Reset hooks may have created entities: records are read afresh.
    if (oldRow != last) entityDataList.Item(old->entities.Item(oldRow).id.idx).archetypeIdx = oldRow;
}

void World::UnlockComponentOperation() {
    const int lock = --componentOperationLock_;
    TAVRO_ASSERT(lock >= 0, "UnlockComponentOperation without a matching LockComponentOperations");
    // The counter is already 0 here, so operations played back take the immediate path instead of
    // being recorded again.
    if (lock == 0) entityCommandBuffer_->ExecuteOperations();
}

Archetype* World::CreateArchetype(const BitSet& componentBitSet) {
    bool created = false;
    Archetype* archetype = archetypeMap.GetArchetype(componentBitSet, created);
    if (created) UpdateQueries(archetype, queries.size());
    return archetype;
}

Query* World::GetQuery(const ComponentMask& componentMaskRef) {
    if (auto it = queryMap_.find(componentMaskRef); it != queryMap_.end()) return it->second;
    auto query = std::make_unique<Query>();
    query->componentMask = componentMaskRef.Clone();
    Query* result = query.get();
    // Reserving first means push_back cannot fail after the map has taken the raw pointer, which
    // would then point at a freed query.
    queries.reserve(queries.size() + 1);
    queryMap_.emplace(result->componentMask.Clone(), result);
    queries.push_back(std::move(query));
    // Catches up with the archetypes that already exist; later ones come in through UpdateQueries.
    for (std::size_t a = 0; a < archetypeMap.archetypes.size(); ++a) {
        Archetype* archetype = archetypeMap.archetypes[a].get();
        if (result->componentMask.IsCompatible(archetype->componentBitSet)) result->AddArchetype(archetype);
    }
    return result;
}

void World::UpdateQueries(Archetype* newArchetype, std::size_t queryCount) {
    // A query made while the archetype was being offered already found it in the archetype list.
    for (std::size_t q = 0; q < queryCount && q < queries.size(); ++q) {
        Query* query = queries[q].get();
        if (query->componentMask.IsCompatible(newArchetype->componentBitSet)) query->AddArchetype(newArchetype);
    }
}

void World::ThrowMissingComponent(const char* what, EntityId entityId, const std::string& type) {
    throw NullReferenceError(std::string(what) + ": entity " + std::to_string(entityId.idx) + "," +
                             std::to_string(entityId.generationId) + " has no " + type +
                             " (test HasComponent first)");
}

// ---- Entity ------------------------------------------------------------------------------------------------------

Entity::Entity(World& world, std::int32_t idx, std::int32_t generationId) noexcept
    : id(idx, generationId), worldSlot_(world.worldSlot_), worldGeneration_(world.worldGeneration_) {}

// A missing or destroyed world gives false here, while Destroy goes through RequireWorld and
// throws.
bool Entity::IsAlive() const noexcept {
    World* world = GetWorld();
    return world && world->IsEntityAlive(id);
}

void Entity::Destroy() const { RequireWorld().DestroyEntity(id); }

World& Entity::RequireWorld() const {
    if (World* world = GetWorld()) return *world;
    throw NullReferenceError(HasWorld() ? ToString() + ": its world has been destroyed"
                                        : ToString() + " has no world");
}

std::string Entity::ToString() const {
    // HasWorld stays true after the world is destroyed, so RequireWorld can still name the entity
    // in its message, for example "Entity 5,2".
    if (HasWorld()) return "Entity " + std::to_string(id.idx) + "," + std::to_string(id.generationId);
    if (IsNull()) return "Entity.Null";
    return "Entity - Undefined";
}

}  // namespace Tavro::Ecs
