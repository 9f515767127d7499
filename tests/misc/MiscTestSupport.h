#pragma once
// Shared by the stock-system suites: a headless engine, a world of 64 and its system manager.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/TransformComp.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"

namespace MiscTest {

inline std::string Assets() { return std::string(CUBEHOOK_SOURCE_DIR) + "/tests/misc/assets"; }

class MiscFixture : public ::testing::Test {
protected:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = Assets();
        return options;
    }

    /// The frame time the systems read, without stepping frames.
    static void SetDelta(float dt) { Engine::detail::Clock().delta = dt; }

    /// A new entity carrying the transform of a new root object at `position`.
    Tavro::Ecs::Entity MakeTransformEntity(Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("Box");
        object->transform()->SetPosition(position);
        Tavro::EcsOrvex::TransformComp transform;
        transform.transform = object->transform();
        const Tavro::Ecs::Entity entity = world->CreateEntity();
        entity.AddComponent(transform);
        return entity;
    }

    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Tavro::Ecs::SystemManager systems{*world};
};

}  // namespace MiscTest
