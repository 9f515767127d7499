#pragma once
// GameObjectEntityCreation: turns registered scene objects into entities, and templates into bound objects.
//
// Binding is immediate, never recorded, also inside a running iteration (the running iteration does not visit
// the new rows). It is not reentrant: the registry and the two setup buffers are shared, so a value computation
// or an initializer that starts a binding gets InvalidOperationError. Main thread only.

#include <array>
#include <span>
#include <vector>

#include "bridge/Fwd.h"
#include "ecs/Entity.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}
namespace Tavro::Ecs {
class World;
}

namespace Tavro::EcsOrvex {

class GameObjectEntityCreation {
public:
    /// Binds the registry from `startIdx` (std::out_of_range past its count). Pass 1 gives every live entry of the
    /// range a new entity; pass 2 sets each one up, so authored references between objects of the batch resolve to
    /// their final entities in any order. The range is fixed when pass 1 ends: objects registered meanwhile wait
    /// for the next binding. Entries whose object is gone, or that are bound already (a warning), are skipped.
    /// An object whose setup fails is logged as an error naming it, its entity is destroyed and it stays unbound
    /// (entity Entity::Null); the others go on. The whole range leaves the registry, whatever happened.
    /// `buffer` receives the entities of the first bound objects, in registry order, up to its length; the rest of
    /// it is untouched. Returns the number of objects bound.
    static int BindNewGameObjectsToEntities(Ecs::World& world, int startIdx, std::span<Ecs::Entity> buffer,
                                            bool destroySerializedComponents);
    /// The first bound entity, or Entity::Null when none was bound.
    [[nodiscard]] static Ecs::Entity BindNewGameObjectsToEntities(Ecs::World& world, int startIdx,
                                                                  bool destroySerializedComponents);
    /// The whole registry from 0, authoring components destroyed; the number bound.
    static int BindNewGameObjectsToEntities(Ecs::World& world);

    /// Instantiates `entityPrefab` and binds what the copy registered (authoring components destroyed): the first
    /// entity or Entity::Null. NullReferenceError for a null template.
    [[nodiscard]] static Ecs::Entity Instantiate(Ecs::World& world, const Engine::GameObject* entityPrefab);
    /// As above; fills `buffer` and returns the number bound.
    static int Instantiate(Ecs::World& world, const Engine::GameObject* entityPrefab, std::span<Ecs::Entity> buffer);
    /// As above, the root placed at a world pose before any of it wakes.
    [[nodiscard]] static Ecs::Entity Instantiate(Ecs::World& world, const Engine::GameObject* entityPrefab,
                                                 Engine::Vector3 position, Engine::Quaternion rotation);
    static int Instantiate(Ecs::World& world, const Engine::GameObject* entityPrefab, Engine::Vector3 position,
                           Engine::Quaternion rotation, std::span<Ecs::Entity> buffer);

    /// Takes an object from the template's pool of the current PoolManager (a new instance when the pool is empty),
    /// activates it, registers it and binds it, keeping its authoring components for the next reuse. The template's
    /// root carries the only GameObjectEntity. Returns the entity, or Entity::Null when nothing registered.
    [[nodiscard]] static Ecs::Entity InstantiatePooled(Ecs::World& world, Engine::GameObject* entityPrefab);
    /// As above, the object placed at a world pose before it is activated.
    [[nodiscard]] static Ecs::Entity InstantiatePooled(Ecs::World& world, Engine::GameObject* entityPrefab,
                                                       Engine::Vector3 position, Engine::Quaternion rotation);

    /// Adds a GameObjectEntity to `gameObject` (registering it when active) and binds it.
    [[nodiscard]] static Ecs::Entity BindToEntity(Engine::GameObject& gameObject, Ecs::World& world);
    /// Cuts the link of a bound entity: its GameObjectEntity is destroyed (the object stays) and so is the entity.
    /// NullReferenceError when the entity has no GameObjectEntityComp.
    static void UnBindGameObject(Ecs::Entity entity);

    /// Sets up one object: its authoring components and initializers are collected, the components added, then
    /// (with the flag) the authoring components destroyed, the initializers run and then destroyed.
    static void SetupGameObjectEntity(Ecs::World& world, Ecs::Entity entity, GameObjectEntity& goe,
                                      bool destroySerializedComponents);
    /// Sets the bits of the collected authoring components, TransformComp and GameObjectEntityComp, moves the
    /// entity once, writes every authored value, then the transform and the link, then runs the entity constructors
    /// of the archetype. `e` must be alive in `world`.
    static void AddComponents(Ecs::World& world, Ecs::Entity e, GameObjectEntity& gameObjectEntity);
    /// Destroys (at the end of the frame) the collected authoring components; the argument is not read.
    static void DestroySerializedComponents(GameObjectEntity* gameObjectEntity);
    /// Sets the hide flags of the collected authoring components to HideInInspector (2); the argument is not read.
    static void HideSerializedComponents(GameObjectEntity* gameObjectEntity);

    /// Whether a binding is running now.
    [[nodiscard]] static bool IsBinding() noexcept { return binding_; }

    /// The authoring components and initializers of the object being set up; valid during one setup only.
    static std::vector<SerializedComponent<void>*> componentBuffer;
    static std::vector<GameObjectEntityInitializer*> initializerBuffer;
    /// Receives the first entity for the single-entity forms.
    static std::array<Ecs::Entity, 1> t;

private:
    static Ecs::Entity BindFirst(Ecs::World& world, int startIdx, bool destroySerializedComponents);
    static bool binding_;
};

}  // namespace Tavro::EcsOrvex
