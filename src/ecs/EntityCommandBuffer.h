#pragma once
// EntityCommandBuffer: records adds, removes and destroys while the world is locked (an iteration runs) and plays
// the whole batch back when the outermost iteration ends.
//
// Playback order: destroys; every add and remove on the component bits in request order; one move per changed
// live entity, straight to the archetype of its final set, in order of first request; then the writes. Hooks stay
// balanced per entity and type, judged by the state before and after the batch: gained -> one assign with the final
// value; lost -> one reset; lost and regained -> reset of the old value, then assign of the final one; kept and
// re-added -> plain overwrite. Requests on dead entities do nothing.
//
// Failure: if playback throws, the rest of the batch is dropped, every recorded entity's bits are set back to its
// archetype's set, the lists and pools are emptied, and the exception propagates. Playback is not re-entrant: hooks
// must not start an iteration of the same world.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ecs/ComponentInfo.h"
#include "ecs/ECSDynamicArray.h"
#include "ecs/EntityId.h"
#include "ecs/OperationPools.h"

namespace Tavro::Ecs {

class World;

/// One recorded add or remove, type-free.
struct ComponentOperation {
    IOperationPool* operationPool = nullptr;
    int dataIdx = 0;
    EntityId entityId;
    int componentId = 0;
    bool isAdd = false;
};

class EntityCommandBuffer {
public:
    explicit EntityCommandBuffer(World& world);
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    template <class T>
    AddOperationPool<T>& GetAddOperationPool() {
        return GetPool<AddOperationPool<T>>(addOperationPoolMap, ComponentId<T>());
    }
    template <class T>
    RemoveOperationPool<T>& GetRemoveOperationPool() {
        return GetPool<RemoveOperationPool<T>>(removeOperationPoolMap, ComponentId<T>());
    }

    /// Recording checks nothing; every decision is taken at playback.
    template <class T>
    void AddComponent(EntityId entity, T component) {
        const int idx = GetAddOperationPool<T>().Add({std::move(component), false});
        componentOperations.Add() = {&GetAddOperationPool<T>(), idx, entity, ComponentId<T>(), true};
    }
    template <class T>
    void RemoveComponent(EntityId entity) {
        const int idx = GetRemoveOperationPool<T>().Add({});
        componentOperations.Add() = {&GetRemoveOperationPool<T>(), idx, entity, ComponentId<T>(), false};
    }
    void DestroyEntity(EntityId entity) { destroyedEntities.Add() = entity; }

    /// Plays the batch back (the world's lock is 0 meanwhile). Only the world's unlock calls it.
    void ExecuteOperations();

    [[nodiscard]] bool IsEmpty() const noexcept {
        return componentOperations.numberOfItems == 0 && destroyedEntities.numberOfItems == 0;
    }

    std::vector<std::unique_ptr<IOperationPool>> addOperationPoolMap;
    std::vector<std::unique_ptr<IOperationPool>> removeOperationPoolMap;
    ECSDynamicArray<EntityId> destroyedEntities{32};
    ECSDynamicArray<EntityId> changedEntities{32};
    ECSDynamicArray<ComponentOperation> componentOperations{1024};

private:
    struct OpState {
        bool alive;
        bool bitBefore;
        WriteMode mode;
    };

    template <class Pool>
    Pool& GetPool(std::vector<std::unique_ptr<IOperationPool>>& map, int id) {
        auto& entry = map.at(static_cast<std::size_t>(id));
        if (!entry) {
            entry = std::make_unique<Pool>();
            usedOperationPools_.push_back(entry.get());
        }
        return static_cast<Pool&>(*entry);
    }
    void Playback();
    void DecideWrites();
    void Clear() noexcept;
    void RestoreBits() noexcept;

    World& world_;
    /// Every pool made so far; each is emptied after every playback.
    std::vector<IOperationPool*> usedOperationPools_;
    std::vector<OpState> opStates_;
    std::vector<std::pair<std::uint64_t, int>> order_;  // (entity, type) key and request index
    bool playingBack_ = false;
};

}  // namespace Tavro::Ecs
