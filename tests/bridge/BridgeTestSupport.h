#pragma once
// Shared by the bridge suites: the components and authoring classes of the test scenes, and a fixture with a
// headless engine and a world.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "bridge/EcsReflect.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ecs/World.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"

namespace BridgeTest {

// A pair of objects that refer to each other: the authored reference must resolve to the final entity.
struct PartnerComp : Tavro::Ecs::IComponent {
    Tavro::Ecs::Entity entity;
    ENGINE_REFLECT(PartnerComp, entity)
};

/// The partner's entity, from its GameObjectEntity.
class PartnerSerialized : public Tavro::EcsOrvex::SerializedComponent<PartnerComp> {
public:
    Engine::Ref<Tavro::EcsOrvex::GameObjectEntity> partner;
    PartnerComp GetComponent() override {
        component.entity = partner->entity;
        return component;
    }
    TAVRO_SERIALIZED(PartnerSerialized, partner)
};

struct ValueComp : Tavro::Ecs::IComponent {
    int value;
    std::string label;
    ENGINE_REFLECT(ValueComp, value, label)
};

/// Writes its authored value unchanged.
class ValueSerialized : public Tavro::EcsOrvex::SerializedComponent<ValueComp> {
public:
    TAVRO_SERIALIZED(ValueSerialized)
};

struct CountComp : Tavro::Ecs::IComponent {
    int calls;
    ENGINE_REFLECT(CountComp, calls)
};

/// Counts its value computations (process-wide), so a test can tell a fresh computation from a stale value; with
/// `fail` set the computation throws.
class CountingSerialized : public Tavro::EcsOrvex::SerializedComponent<CountComp> {
public:
    static inline int computations = 0;
    bool fail = false;
    CountComp GetComponent() override {
        if (fail) throw std::runtime_error("authored reference missing");
        component.calls = ++computations;
        return component;
    }
    TAVRO_SERIALIZED(CountingSerialized, fail)
};

inline std::string Assets() { return std::string(CUBEHOOK_SOURCE_DIR) + "/tests/bridge/assets"; }

/// The first live object of that name carrying a GameObjectEntity, or null.
Engine::GameObject* Find(std::string_view name);
/// A new root object with a GameObjectEntity (registered, as the object is active).
Tavro::EcsOrvex::GameObjectEntity& MakeEntityObject(std::string name);

/// A headless engine (its start-up hooks clear the registry and install the link reset) and a world of 64.
class BridgeFixture : public ::testing::Test {
protected:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = Assets();
        return options;
    }

    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);

};

}  // namespace BridgeTest
