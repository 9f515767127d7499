#pragma once
// GameObjectEntity: the scene component that makes its object an entity, and the registry of objects waiting to be
// bound (see GameObjectEntityCreation).

#include <memory>
#include <string>
#include <vector>

#include "ecs/Entity.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Tavro::EcsOrvex {

class GameObjectEntityPool;

/// Marks a scene object as an entity. At most one per object; execution order -1000, so that every object of a
/// loading scene registers before any order-0 component (a level controller) binds the scene.
///
/// The object and its entity refer to each other and neither owns the other: destroying the entity destroys (or
/// releases to its pool) the object through the link reset of GameObjectEntityComp, and destroying the object
/// destroys its live entity.
class GameObjectEntity : public Engine::SceneComponent {
public:
    GameObjectEntity() = default;
    /// Copies the authored `spawnOnAwake` only: a copy is bound on its own and is taken from no pool.
    GameObjectEntity& operator=(const GameObjectEntity& other) noexcept;

    /// The bound entity; Entity::Null once released to a pool or unbound; the all-zero value before the first
    /// binding.
    Ecs::Entity entity;
    /// The pool the object was taken from; null for an object that is not pooled. Shared with the pool manager so
    /// that a pooled object never points at a freed pool.
    std::shared_ptr<GameObjectEntityPool> pool;
    /// Register in the registry when the object is first active.
    bool spawnOnAwake = true;

    /// The registry: objects created or spawned and not yet bound, in registration order. Shared by every world and
    /// kept across scene loads; an entry reads as null once its object was destroyed, and bindings skip such
    /// entries. Initial capacity 1024 (not a limit).
    static std::vector<Engine::Ref<GameObjectEntity>> spawnedEntities;

    /// Start-up hook: empties the registry.
    static void ClearSpawnedEntities();

    /// Registers the object unless it is waiting in the registry already.
    void Register();
    /// Activates the object when it is not active itself, registers it (unless the activation did) and sets
    /// `spawnOnAwake`.
    void Spawn();
    /// A note for editor tools: while the player runs, "DEAD" for an entity that is not alive, else its tag name
    /// when it has a TagComp, else empty; otherwise the tagName of a TagSerialized on the object, else empty.
    [[nodiscard]] std::string CH_Note() const;

    /// Whether the object sits in the registry now (registered and not yet bound or cleared).
    [[nodiscard]] bool IsWaitingForBinding() const noexcept { return waiting_; }

    void Awake() override;
    void OnDestroy() override;

    ENGINE_REFLECT(GameObjectEntity, spawnOnAwake)

private:
    friend class GameObjectEntityCreation;
    bool waiting_ = false;
    // Given its entity by pass 1 of the running binding and not set up yet.
    bool pendingSetup_ = false;
};

}  // namespace Tavro::EcsOrvex
