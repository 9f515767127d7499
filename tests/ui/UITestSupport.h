#pragma once
// Shared by the UI suites: a headless engine, a world with its systems, and entity objects made in code.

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

/// A headless engine, a world of 64 and its system manager. Entity objects are made active, given their
/// authoring components by the test and bound with Bind().
class UIFixture : public ::testing::Test {
protected:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/ui/assets";
        return options;
    }

    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Tavro::Ecs::SystemManager systems{*world};

    /// A new root object (with a rect transform) that will become an entity at the next Bind().
    static Engine::GameObject& EntityObject(std::string name) {
        Engine::GameObject* object = Engine::GameObject::CreateWithRect(std::move(name));
        object->AddComponent<Tavro::EcsOrvex::GameObjectEntity>();
        return *object;
    }
    /// Binds every registered object; the entity of `object`.
    Tavro::Ecs::Entity Bind(Engine::GameObject& object) {
        Tavro::EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
        return EntityOf(object);
    }
    static Tavro::Ecs::Entity EntityOf(Engine::GameObject& object) {
        return object.GetComponent<Tavro::EcsOrvex::GameObjectEntity>()->entity;
    }
};

}  // namespace UITest
