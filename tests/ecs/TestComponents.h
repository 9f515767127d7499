#pragma once
// The component types of the ecs suites, registered once for the whole binary (TestComponents.cpp).
//
// NumComp<N> has id N (TagComp is 1), so tests can speak about archetypes by their ids.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/ComponentInfo.h"
#include "ecs/ComponentPool.h"
#include "ecs/EcsComponents.h"

template <int N>
struct NumComp : Tavro::Ecs::IComponent {
    std::string text;
    int value;
};

struct Position : Tavro::Ecs::IComponent {
    float x;
    float y;
};
struct Velocity : Tavro::Ecs::IComponent {
    float dx;
    float dy;
};
struct Payload : Tavro::Ecs::IComponent {
    std::shared_ptr<int> shared;
    std::vector<int> items;
};
struct Marker : Tavro::Ecs::IComponent {};

/// Assignments throw while `failAssignments` is set: a component whose store fails part of the way through a batch.
struct Fragile : Tavro::Ecs::IComponent {
    static inline bool failAssignments = false;
    int value = 0;
    Fragile() = default;
    explicit Fragile(int v) : value(v) {}
    Fragile(const Fragile&) = default;
    Fragile& operator=(const Fragile& other) {
        if (failAssignments) throw std::runtime_error("fragile assignment");
        value = other.value;
        return *this;
    }
};

/// Removes every hook the suites install on their types.
void ClearTestHooks();

#include "ecs/World.h"

/// Creates an entity directly into the archetype of all the given values, as the scene-object binder does, and runs
/// the archetype's entity constructors.
template <class... Cs>
Tavro::Ecs::Entity CreateWith(Tavro::Ecs::World& world, Cs... values) {
    using namespace Tavro::Ecs;
    const Entity entity = world.CreateEntity();
    (world.entityDataList.Item(entity.id.idx).componentBitSet.SetBit(ComponentId<Cs>()), ...);
    const BitSet set = world.entityDataList.Item(entity.id.idx).componentBitSet;
    Archetype* archetype = world.CreateArchetype(set);
    world.ChangeArchetype(entity.id, archetype);
    const int row = world.entityDataList.Item(entity.id.idx).archetypeIdx;
    ((archetype->GetComponentPool<Cs>()->Item(row) = std::move(values)), ...);
    archetype->ConstructNewEntity(row);
    return entity;
}
