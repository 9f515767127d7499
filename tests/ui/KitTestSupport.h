#pragma once
// For suites that need their own frame time: a headless engine stepping `dt` per frame, a world of 64 and its
// systems, and entity objects made in code.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/testing/Host.h"

namespace UITest {

class TimedFixture : public ::testing::Test {
protected:
    explicit TimedFixture(float dt) : host(Options(dt)) {}

    static Engine::Testing::HostOptions Options(float dt) {
        Engine::Testing::HostOptions options;
        options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/ui/assets";
        options.dt = dt;
        return options;
    }

    Engine::Testing::Host host;
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    std::unique_ptr<Tavro::Ecs::SystemManager> systems = std::make_unique<Tavro::Ecs::SystemManager>(*world);

    static Engine::GameObject& EntityObject(std::string name) {
        Engine::GameObject* object = Engine::GameObject::CreateWithRect(std::move(name));
        object->AddComponent<Tavro::EcsOrvex::GameObjectEntity>();
        return *object;
    }
    Tavro::Ecs::Entity Bind(Engine::GameObject& object) {
        Tavro::EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
        return object.GetComponent<Tavro::EcsOrvex::GameObjectEntity>()->entity;
    }
};

}  // namespace UITest
