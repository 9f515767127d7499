/*
 * Turns registered scene objects into entities. Callers note the registry's size, create or wake
 * an object, then bind everything from that index on. Binding makes two passes: the first gives
 * each object in the range an entity, the second fills in the authored components and runs the
 * initializers. The range then leaves the registry. The component buffers and the one-slot result
 * are static and shared by all calls, so bindings must not nest; `binding_` enforces this.
 */
#include "bridge/GameObjectEntityCreation.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "base/Errors.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityComp.h"
#include "bridge/GameObjectEntityInitializer.h"
#include "bridge/GameObjectEntityPool.h"
#include "bridge/PoolManager.h"
#include "bridge/SerializedComponent.h"
#include "bridge/TransformComp.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"

namespace Tavro::EcsOrvex {

using Ecs::Entity;
using Ecs::World;

// Borrowed pointers to the authoring components of the object being set up. SetupGameObjectEntity
// refills the buffer for each object, so its content means nothing between setups. 32 is a
// starting capacity, not a limit.
std::vector<SerializedComponent<void>*> GameObjectEntityCreation::componentBuffer = [] {
    std::vector<SerializedComponent<void>*> buffer;
    buffer.reserve(32);
    return buffer;
}();
std::vector<GameObjectEntityInitializer*> GameObjectEntityCreation::initializerBuffer = [] {
    std::vector<GameObjectEntityInitializer*> buffer;
    buffer.reserve(32);
    return buffer;
}();
// Receives the first bound entity for BindFirst. The overload that returns only a count passes it
// too, without reading it.
std::array<Entity, 1> GameObjectEntityCreation::t{Entity::Null};
bool GameObjectEntityCreation::binding_ = false;

namespace {

// Taken before an object is created, this is the index its first registration will get.
int RegistryCount() { return static_cast<int>(GameObjectEntity::spawnedEntities.size()); }

// A failed object keeps no entity and no link: it stays in the scene, unbound.
void AbandonEntity(GameObjectEntity& goe) noexcept {
    // Runs inside the destructor of Finish, possibly during unwinding, so exceptions are logged
    // here and go no further.
    try {
        const Entity entity = goe.entity;
        goe.entity = Entity::Null;
        if (!entity.IsAlive()) return;
        // The link is cut before the entity is destroyed: otherwise the link reset would find the
        // object and destroy it or return it to its pool.
        if (entity.HasComponent<GameObjectEntityComp>())
            entity.GetComponent<GameObjectEntityComp>().gameObjectEntity = nullptr;
        entity.Destroy();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

enum class ComponentKind { Other, Authoring, Initializer };

// What a component is to the binding, decided once per class: a dynamic_cast per component was most of the cost
// of binding. A class stands for exactly one dynamic type, so the static casts that follow are sound.
ComponentKind KindOf(Engine::Component& component) {
    static std::unordered_map<const Engine::ComponentClass*, ComponentKind> kinds;
    const Engine::ComponentClass* componentClass = &component.Class();
    if (auto it = kinds.find(componentClass); it != kinds.end()) return it->second;
    ComponentKind kind = ComponentKind::Other;
    // A class that is both kinds counts as authoring, because that test comes first.
    if (dynamic_cast<SerializedComponent<void>*>(&component)) kind = ComponentKind::Authoring;
    else if (dynamic_cast<GameObjectEntityInitializer*>(&component)) kind = ComponentKind::Initializer;
    kinds.emplace(componentClass, kind);
    return kind;
}

}  // namespace

// Binds the entries from `startIdx` to the registry's end as it stands after pass 1, and returns
// how many were set up. Objects registered during pass 2 lie behind `end` and wait for a later
// binding. Entries are reached by index because such registrations can reallocate the vector.
int GameObjectEntityCreation::BindNewGameObjectsToEntities(World& world, int startIdx, std::span<Entity> buffer,
                                                           bool destroySerializedComponents) {
    auto& registry = GameObjectEntity::spawnedEntities;
    // Tested before Finish exists, so a rejected nested call leaves the outer binding's flag and
    // range untouched.
    if (binding_)
        throw InvalidOperationError(
            "A binding was started while another one runs (value computations and initializers must not bind)");
    // A start equal to the registry's size is valid: the range is empty and the result is 0.
    if (startIdx < 0 || startIdx > RegistryCount())
        throw std::out_of_range("BindNewGameObjectsToEntities: start index " + std::to_string(startIdx) +
                                " outside the registry of " + std::to_string(registry.size()));
    const auto start = static_cast<std::size_t>(startIdx);
    std::size_t end = start;

    // The range leaves the registry whatever happens below, so that no object is ever bound twice.
    struct Finish {
        std::size_t start;
        std::size_t& end;
        ~Finish() {
            auto& entries = GameObjectEntity::spawnedEntities;
            for (std::size_t i = start; i < end; ++i) {
                GameObjectEntity* goe = entries[i].Get();
                if (!goe) continue;
                // Given an entity by pass 1 but never set up: a failure cut the binding short.
                if (goe->pendingSetup_) AbandonEntity(*goe);
                // With `waiting_` cleared the object can register again, as a pooled one does when
                // it is next taken.
                goe->waiting_ = goe->pendingSetup_ = false;
            }
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(start),
                          entries.begin() + static_cast<std::ptrdiff_t>(end));
            binding_ = false;
        }
    } finish{start, end};
    // Set once Finish exists, which resets it on return and on a throw alike.
    binding_ = true;

    // `end` advances only after an entry is done. If CreateEntity throws at index 7 of a range
    // begun at 5, `end` is 7: Finish abandons and erases 5 and 6, while 7 and later entries stay
    // registered.
    for (std::size_t i = start; i < registry.size(); end = ++i) {
        GameObjectEntity* goe = registry[i].Get();
        if (!goe) continue;
        // The entry keeps `pendingSetup_` false, so pass 2 skips it, yet it still leaves the
        // registry with the range.
        if (goe->entity.IsAlive()) {
            Engine::Log::Warning("'" + goe->gameObject()->name + "' registered again while bound: not bound twice");
            continue;
        }
        // Entities for the whole range exist before any setup, so a value or initializer of one
        // object can refer to the entity of another that comes later.
        goe->entity = world.CreateEntity();
        goe->pendingSetup_ = true;
    }

    int bound = 0;
    for (std::size_t i = start; i < end; ++i) {
        GameObjectEntity* goe = registry[i].Get();
        // Skips objects destroyed since pass 1 and those already bound before it.
        if (!goe || !goe->pendingSetup_) continue;
        // Cleared before the attempt: from here the catch below deals with a failure, and Finish
        // must not abandon an object that was set up.
        goe->pendingSetup_ = false;
        // A failure costs only this object; the rest of the range is still bound.
        try {
            SetupGameObjectEntity(world, goe->entity, *goe, destroySerializedComponents);
        } catch (const std::exception& error) {
            Engine::Log::Error("Binding '" + goe->gameObject()->name + "' to an entity failed: " +
                               Engine::Log::DescribeException(error));
            AbandonEntity(*goe);
            continue;
        }
        // Entities beyond the buffer are bound and counted but not reported: with three bound and
        // two slots, the first two are written and 3 is returned. Slots past the count keep their
        // old content.
        if (static_cast<std::size_t>(bound) < buffer.size()) buffer[static_cast<std::size_t>(bound)] = goe->entity;
        ++bound;
    }
    return bound;
}

// Binds the whole range but returns only its first bound entity. The slot is emptied first so that
// a result of an earlier call cannot show through.
Entity GameObjectEntityCreation::BindFirst(World& world, int startIdx, bool destroySerializedComponents) {
    t[0] = Entity::Null;
    const int bound = BindNewGameObjectsToEntities(world, startIdx, std::span<Entity>(t), destroySerializedComponents);
    return bound > 0 ? t[0] : Entity::Null;
}

Entity GameObjectEntityCreation::BindNewGameObjectsToEntities(World& world, int startIdx,
                                                              bool destroySerializedComponents) {
    return BindFirst(world, startIdx, destroySerializedComponents);
}

// Binds everything waiting and destroys the authoring components afterwards; the count covers all
// objects although the span has one slot.
int GameObjectEntityCreation::BindNewGameObjectsToEntities(World& world) {
    return BindNewGameObjectsToEntities(world, 0, std::span<Entity>(t), true);
}

namespace {
const Engine::GameObject& RequireTemplate(const Engine::GameObject* entityPrefab) {
    if (!entityPrefab) throw NullReferenceError("Instantiate: the template is null");
    return *entityPrefab;
}
}  // namespace

// With five objects already waiting and a template that registers two, the new ones sit at 5 and
// 6; binding starts at 5 and leaves the earlier five waiting. When the copy registers nothing, the
// range is empty and the result is Entity::Null.
Entity GameObjectEntityCreation::Instantiate(World& world, const Engine::GameObject* entityPrefab) {
    const int startIdx = RegistryCount();
    Engine::Instantiate(&RequireTemplate(entityPrefab));
    return BindFirst(world, startIdx, true);
}

// The returned count can exceed the buffer's size when the template holds more entities than it
// has slots.
int GameObjectEntityCreation::Instantiate(World& world, const Engine::GameObject* entityPrefab,
                                          std::span<Entity> buffer) {
    const int startIdx = RegistryCount();
    Engine::Instantiate(&RequireTemplate(entityPrefab));
    return BindNewGameObjectsToEntities(world, startIdx, buffer, true);
}

// The pose is given at creation, so it is in place before values are computed and initializers
// run.
Entity GameObjectEntityCreation::Instantiate(World& world, const Engine::GameObject* entityPrefab,
                                             Engine::Vector3 position, Engine::Quaternion rotation) {
    const int startIdx = RegistryCount();
    Engine::Instantiate(&RequireTemplate(entityPrefab), position, rotation);
    return BindFirst(world, startIdx, true);
}

int GameObjectEntityCreation::Instantiate(World& world, const Engine::GameObject* entityPrefab,
                                          Engine::Vector3 position, Engine::Quaternion rotation,
                                          std::span<Entity> buffer) {
    const int startIdx = RegistryCount();
    Engine::Instantiate(&RequireTemplate(entityPrefab), position, rotation);
    return BindNewGameObjectsToEntities(world, startIdx, buffer, true);
}

namespace {
// `position` and `rotation` are both null or both set: the rotation is dereferenced whenever there
// is a position.
Entity TakePooled(World& world, Engine::GameObject* entityPrefab, const Engine::Vector3* position,
                  const Engine::Quaternion* rotation, Entity (*bind)(World&, int)) {
    const int startIdx = RegistryCount();
    std::shared_ptr<GameObjectEntityPool> pool = PoolManager::Instance().GetPool(entityPrefab);
    GameObjectEntityPool::Taken taken = pool->GetGameObject();
    GameObjectEntity& goe = *taken.view;
    // Placed before activation, so code that runs on activation finds the object at its new pose.
    if (position) goe.transform()->SetPositionAndRotation(*position, *rotation);
    goe.gameObject()->SetActive(true);
    // Set before binding: the link reset chooses between pool and destruction by this field, and
    // the entity may die as early as an initializer.
    goe.pool = pool;
    // The engine wakes an object once: a reused one registers by hand.
    if (!taken.newInstance) goe.Awake();
    return bind(world, startIdx);
}
}  // namespace

// Authoring components and initializers are kept, because the next take of the same object has to
// read them again to fill a new entity.
Entity GameObjectEntityCreation::InstantiatePooled(World& world, Engine::GameObject* entityPrefab) {
    return TakePooled(world, entityPrefab, nullptr, nullptr, [](World& w, int startIdx) {
        return BindFirst(w, startIdx, false);
    });
}

Entity GameObjectEntityCreation::InstantiatePooled(World& world, Engine::GameObject* entityPrefab,
                                                   Engine::Vector3 position, Engine::Quaternion rotation) {
    return TakePooled(world, entityPrefab, &position, &rotation, [](World& w, int startIdx) {
        return BindFirst(w, startIdx, false);
    });
}

// Relies on the added component registering itself on waking. On an inactive object that does not
// happen yet, so nothing is bound and Entity::Null is returned.
Entity GameObjectEntityCreation::BindToEntity(Engine::GameObject& gameObject, World& world) {
    const int startIdx = RegistryCount();
    gameObject.AddComponent<GameObjectEntity>();
    return BindFirst(world, startIdx, true);
}

// Separates the two sides so that the entity dies while the scene object stays, losing only its
// GameObjectEntity component.
void GameObjectEntityCreation::UnBindGameObject(Entity entity) {
    auto& link = entity.GetComponent<GameObjectEntityComp>();
    if (GameObjectEntity* goe = link.gameObjectEntity.Get()) {
        // Cleared so that OnDestroy of the component finds no live entity to destroy.
        goe->entity = Entity::Null;
        Engine::Destroy(goe);
    }
    // Cleared before the entity is destroyed, since the link reset would otherwise act on the
    // object.
    link.gameObjectEntity = nullptr;
    entity.Destroy();
}

// Sorts the object's components in one walk, then fills the entity, and only then runs
// initializers, which therefore find every authored value in place. An exception leaves the
// remaining steps undone and is handled by the binding loop.
void GameObjectEntityCreation::SetupGameObjectEntity(World& world, Entity entity, GameObjectEntity& goe,
                                                     bool destroySerializedComponents) {
    componentBuffer.clear();
    initializerBuffer.clear();
    const Engine::GameObject& object = *goe.gameObject();
    // Component 0 is always the transform.
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Engine::Component* component = object.ComponentAt(i);
        switch (KindOf(*component)) {
            case ComponentKind::Authoring:
                componentBuffer.push_back(static_cast<SerializedComponent<void>*>(component));
                break;
            case ComponentKind::Initializer:
                initializerBuffer.push_back(static_cast<GameObjectEntityInitializer*>(component));
                break;
            case ComponentKind::Other:
                break;
        }
    }
    AddComponents(world, entity, goe);
    if (destroySerializedComponents) DestroySerializedComponents(&goe);
    for (std::size_t i = 0; i < initializerBuffer.size(); ++i) initializerBuffer[i]->Initialize(world, entity);
    // A separate loop, so no initializer is destroyed before all of them have run.
    if (destroySerializedComponents)
        for (GameObjectEntityInitializer* initializer : initializerBuffer) Engine::Destroy(initializer);
}

void GameObjectEntityCreation::AddComponents(World& world, Entity e, GameObjectEntity& gameObjectEntity) {
    // An initializer of an earlier object in the range can have destroyed this entity after pass
    // 1; the throw makes the binding loop report and abandon the object.
    if (!world.IsEntityAlive(e.id)) throw InvalidOperationError("AddComponents: " + e.ToString() + " is not alive");
    gameObjectEntity.entity = e;
    {
        // The bits are written straight into the entity's record. The reference ends with this
        // block, before calls that could move the record.
        Ecs::BitSet& bits = world.entityDataList.Item(e.id.idx).componentBitSet;
        for (SerializedComponent<void>* authoring : componentBuffer) bits.SetBit(authoring->GetId());
        bits.SetBit(Ecs::CheckedComponentId<TransformComp>());
        bits.SetBit(Ecs::CheckedComponentId<GameObjectEntityComp>());
    }
    // One move for all components; the record is read afresh after every call that may make entities.
    Ecs::Archetype* archetype = world.CreateArchetype(world.entityDataList.Item(e.id.idx).componentBitSet);
    world.ChangeArchetype(e.id, archetype);
    auto row = [&] { return world.entityDataList.Item(e.id.idx).archetypeIdx; };
    for (std::size_t i = 0; i < componentBuffer.size(); ++i) componentBuffer[i]->SetValue(*archetype, row());
    // One lookup is enough from here: the plain assignments that follow create no entities.
    const int at = row();
    archetype->GetComponentPool<TransformComp>()->Item(at).transform = gameObjectEntity.transform();
    archetype->GetComponentPool<GameObjectEntityComp>()->Item(at).gameObjectEntity = &gameObjectEntity;
    // Comes last, once the authored values and both links are in the row.
    archetype->ConstructNewEntity(at);
}

// Works on `componentBuffer` and ignores its argument, so it must run while the buffer still holds
// this object's components.
void GameObjectEntityCreation::DestroySerializedComponents(GameObjectEntity*) {
    for (SerializedComponent<void>* authoring : componentBuffer) Engine::Destroy(authoring);
}

// Depends on the buffer's current content in the same way, but leaves the components on the
// object.
void GameObjectEntityCreation::HideSerializedComponents(GameObjectEntity*) {
    for (SerializedComponent<void>* authoring : componentBuffer)
        authoring->hideFlags = Engine::HideFlags::HideInInspector;
}

}  // namespace Tavro::EcsOrvex
