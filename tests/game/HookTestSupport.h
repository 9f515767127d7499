#pragma once
// Shared by the hook, aim and rope suites: a headless engine at dt 1/64, a world of 64 and its systems.

#include <memory>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "bridge/TransformComp.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/testing/Host.h"

namespace GameTest {

class HookFixture : public ::testing::Test {
protected:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/assets";
        return options;
    }

    /// A new entity carrying the transform of a new root object at `position`.
    Tavro::Ecs::Entity MakeTransformEntity(Engine::Vector3 position, const char* name = "Object") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        Tavro::EcsOrvex::TransformComp transform;
        transform.transform = object->transform();
        const Tavro::Ecs::Entity entity = world->CreateEntity();
        entity.AddComponent(transform);
        return entity;
    }
    static Engine::Transform* TransformOf(Tavro::Ecs::Entity entity) {
        return entity.GetComponent<Tavro::EcsOrvex::TransformComp>().transform.Get();
    }
    static void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Tavro::Ecs::SystemManager systems{*world};
};

}  // namespace GameTest
