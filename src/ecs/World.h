#pragma once
// World: one level's entities, archetypes, component storage, cached queries and injected shared objects; the single
// entry point for every structural change.
//
// Immediate path (lock at 0): AddComponent, RemoveComponent and DestroyEntity apply at once. While an iteration
// runs (lock above 0) they are recorded and played back when the outermost iteration ends. Creating entities,
// reading, testing and writing components in place are never deferred.
//
// References returned by GetComponent name a pool slot: valid until the next structural change of this world.
// Handles checked: component operations on an unregistered type throw std::logic_error; GetComponent of a missing
// component throws NullReferenceError; a dead handle of a live world fails an assertion in builds with assertions
// (elsewhere the operation acts on whatever record the index now holds). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Assert.h"
#include "base/Errors.h"
#include "ecs/ArchetypeMap.h"
#include "ecs/ComponentMask.h"
#include "ecs/EntityCommandBuffer.h"
#include "ecs/Entity.h"
#include "ecs/EntityDataList.h"
#include "ecs/Query.h"

namespace Tavro::Ecs {

class World {
public:
    /// Process-wide debug switch: filters then record their call sites in their queries.
    static inline bool EnableDebug = false;

    /// A world with room for `entityCapacity` records; below 4 the free list could not grow, so it is rejected with
    /// std::invalid_argument. Builds the component registry when it is not built.
    explicit World(int entityCapacity);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new entity without components or archetype (a freed record is reused first). Never deferred.
    [[nodiscard]] Entity CreateEntity();
    /// Destroys a live entity (reset hooks of all its components run); a dead handle changes nothing.
    void DestroyEntity(EntityId entityId);

    template <class T>
    void AddComponent(EntityId entityId, T componentValue);
    template <class T>
    void RemoveComponent(EntityId entityId);
    template <class T>
    [[nodiscard]] std::remove_cvref_t<T>& GetComponent(EntityId entityId);
    template <class T>
    [[nodiscard]] bool HasComponent(EntityId entityId);

    [[nodiscard]] bool IsEntityAlive(EntityId entityId) noexcept {
        return entityId.idx >= 0 && entityId.idx < entityDataList.items.numberOfItems &&
               entityDataList.items.Data()[entityId.idx].generationId == entityId.generationId;
    }

    /// The archetype of `componentBitSet`; a new one is offered to every query before it is returned.
    Archetype* CreateArchetype(const BitSet& componentBitSet);
    /// Moves the entity's row to `newArchetype`: kept components copied, lost ones discarded through their reset
    /// hook, gained slots appended for the caller to fill. Never deferred; tells no query.
    void ChangeArchetype(EntityId entityId, Archetype* newArchetype);

    /// The query of `componentMaskRef` (read during the call only), made on first request. Owned by the world.
    [[nodiscard]] Query* GetQuery(const ComponentMask& componentMaskRef);
    /// Offers a just-created archetype to every query, in creation order.
    void UpdateQueries(Archetype* newArchetype) { UpdateQueries(newArchetype, queries.size()); }
    /// Offers the archetype only to the first `queryCount` queries: later ones found it when they were made.
    void UpdateQueries(Archetype* newArchetype, std::size_t queryCount);

    /// Raises the lock: from now on AddComponent, RemoveComponent and DestroyEntity are recorded.
    void LockComponentOperations() noexcept { ++componentOperationLock_; }
    /// Lowers the lock; reaching exactly 0 plays the recorded batch back before returning. An unlock without a
    /// lock leaves the counter below 0 (changes stay immediate until locks bring it above 0) and fails an assertion.
    void UnlockComponentOperation();
    [[nodiscard]] int ComponentOperationLock() const noexcept { return componentOperationLock_; }

    /// Registers `value` (may be null) as the shared object of T, keyed by T itself; a second one for T throws
    /// std::invalid_argument with the duplicate-key text and the first stays.
    template <class T>
    void Inject(std::shared_ptr<T> value) {
        if (!injections_.try_emplace(std::type_index(typeid(T)), std::move(value)).second)
            throw std::invalid_argument(DuplicateKeyMessage(FullTypeName<T>()));
    }
    /// The object injected under exactly T, or null. Shared with the world, which keeps it as long as it lives.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetInjection() const {
        auto it = injections_.find(std::type_index(typeid(T)));
        return it == injections_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    EntityDataList entityDataList;
    ArchetypeMap archetypeMap;
    /// Every query in creation order.
    std::vector<std::unique_ptr<Query>> queries;

private:
    friend class Entity;

    static int CheckedCapacity(int entityCapacity);
    void CheckAlive(EntityId entityId) {
        TAVRO_ASSERT(IsEntityAlive(entityId), "component operation on a dead entity handle");
        (void)entityId;
    }
    [[noreturn]] static void ThrowMissingComponent(const char* what, EntityId entityId, const std::string& type);

    std::unique_ptr<EntityCommandBuffer> entityCommandBuffer_;
    std::unordered_map<ComponentMask, Query*, ComponentMaskHash> queryMap_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> injections_;
    int componentOperationLock_ = 0;
    std::uint32_t worldSlot_ = 0;
    std::uint32_t worldGeneration_ = 0;
};

// ---- templates -------------------------------------------------------------------------------------------------

template <class T>
void World::AddComponent(EntityId entityId, T componentValue) {
    using C = std::remove_cvref_t<T>;
    const int id = CheckedComponentId<C>();
    if (componentOperationLock_ > 0) {
        entityCommandBuffer_->AddComponent<C>(entityId, std::move(componentValue));
        return;
    }
    CheckAlive(entityId);
    EntityData& record = entityDataList.Item(entityId.idx);
    if (record.componentBitSet.IsBitSet(id)) {
        record.archetype->GetComponentPool<C>()->Item(record.archetypeIdx) = std::move(componentValue);
        return;
    }
    record.componentBitSet.SetBit(id);
    bool created = false;
    Archetype* newArchetype;
    try {
        newArchetype = archetypeMap.GetArchetype(record.componentBitSet, created);
    } catch (...) {
        record.componentBitSet.ClearBit(id);
        throw;
    }
    const std::size_t queryCount = queries.size();
    ChangeArchetype(entityId, newArchetype);
    // Hooks ran inside the move: take the record afresh.
    const int row = entityDataList.Item(entityId.idx).archetypeIdx;
    newArchetype->GetComponentPool<C>()->SetNewComponent(row, std::move(componentValue));
    if (created) UpdateQueries(newArchetype, queryCount);
}

template <class T>
void World::RemoveComponent(EntityId entityId) {
    using C = std::remove_cvref_t<T>;
    const int id = CheckedComponentId<C>();
    if (componentOperationLock_ > 0) {
        entityCommandBuffer_->RemoveComponent<C>(entityId);
        return;
    }
    CheckAlive(entityId);
    EntityData& record = entityDataList.Item(entityId.idx);
    if (!record.componentBitSet.IsBitSet(id)) return;
    record.componentBitSet.ClearBit(id);
    bool created = false;
    Archetype* newArchetype;
    try {
        newArchetype = archetypeMap.GetArchetype(record.componentBitSet, created);
    } catch (...) {
        record.componentBitSet.SetBit(id);
        throw;
    }
    const std::size_t queryCount = queries.size();
    ChangeArchetype(entityId, newArchetype);
    if (created) UpdateQueries(newArchetype, queryCount);
}

template <class T>
std::remove_cvref_t<T>& World::GetComponent(EntityId entityId) {
    using C = std::remove_cvref_t<T>;
    (void)CheckedComponentId<C>();
    CheckAlive(entityId);
    EntityData& record = entityDataList.Item(entityId.idx);
    ComponentPool<C>* pool = record.archetype ? record.archetype->GetComponentPool<C>() : nullptr;
    if (!pool) [[unlikely]]
        ThrowMissingComponent("GetComponent", entityId, FullTypeName<C>());
    return pool->Item(record.archetypeIdx);
}

template <class T>
bool World::HasComponent(EntityId entityId) {
    const int id = CheckedComponentId<T>();
    CheckAlive(entityId);
    return entityDataList.Item(entityId.idx).componentBitSet.IsBitSet(id);
}

template <class T>
void Entity::AddComponent(T componentValue) const {
    RequireWorld().AddComponent<T>(id, std::move(componentValue));
}
template <class T>
void Entity::RemoveComponent() const {
    RequireWorld().RemoveComponent<T>(id);
}
template <class T>
T& Entity::GetComponent() const {
    return RequireWorld().GetComponent<T>(id);
}
template <class T>
bool Entity::HasComponent() const {
    return RequireWorld().HasComponent<T>(id);
}

}  // namespace Tavro::Ecs

#include "ecs/OperationPoolsImpl.h"
