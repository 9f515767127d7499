#pragma once
// Entity constructors: callbacks registered on a world for a pair of component types. Each runs once on every
// entity created directly into an archetype holding both (CreateEntity<C>, or the scene-object binder calling
// Archetype::ConstructNewEntity), after the entity's values are written; never when an entity gains components
// later. Registrations stay for the life of the world, in registration order per archetype.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "ecs/Archetype.h"
#include "ecs/ComponentMask.h"
#include "ecs/IEntityConstructor.h"
#include "ecs/World.h"

namespace Tavro::Ecs {

/// The constructor that archetypes run: the callback gets the new entity and references to its C1 and C2.
template <class C1, class C2>
class EntityConstructorWithEntity final : public IEntityConstructor {
public:
    using Iterator = std::function<void(Entity entity, C1& component1, C2& component2)>;

    explicit EntityConstructorWithEntity(Iterator iterator) : iterator(std::move(iterator)) {}

    void Construct(Archetype& archetype, int entryIdx) override {
        ComponentPool<C1>* pool1 = archetype.GetComponentPool<C1>();
        ComponentPool<C2>* pool2 = archetype.GetComponentPool<C2>();
        const Entity entity = archetype.entities.Item(entryIdx);
        iterator(entity, pool1->Item(entryIdx), pool2->Item(entryIdx));
    }

    Iterator iterator;
};

/// Registers constructors on one world. The mask keeps the bits of every For made through this factory, so take a
/// new factory per registration (`C(world).For<C1, C2>(callback)`).
class EntityConstructorFactory {
public:
    explicit EntityConstructorFactory(World& world) : world(&world) {}

    /// Registers `iterator` for every archetype holding C1 and C2, existing or future. Entities already in those
    /// archetypes are not constructed.
    template <class C1, class C2, class F>
    void For(F&& iterator) {
        using A = std::remove_cvref_t<C1>;
        using B = std::remove_cvref_t<C2>;
        auto constructor = std::make_shared<EntityConstructorWithEntity<A, B>>(std::forward<F>(iterator));
        componentMask.IncludeComponent(CheckedComponentId<A>());
        componentMask.IncludeComponent(CheckedComponentId<B>());
        Query* query = world->GetQuery(componentMask);
        for (Archetype* archetype : query->archetypes) archetype->entityConstructors.push_back(constructor);
        query->OnNewArchetype.Subscribe(
            [constructor](Archetype* archetype) { archetype->entityConstructors.push_back(constructor); });
    }

    ComponentMask componentMask;
    World* world;
};

struct EntityConstructorWorldExtensions {
    /// A new factory over `world` on every call.
    [[nodiscard]] static EntityConstructorFactory C(World& world) { return EntityConstructorFactory(world); }
};

}  // namespace Tavro::Ecs
