#pragma once
// Shared by the tutorial suites: a headless engine, a world and entity objects made in code.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/testing/Host.h"

namespace TutorialTest {

class TutorialFixture : public ::testing::Test {
protected:
    Engine::Testing::Host host;
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);

    /// A new root UI object that becomes an entity at the next Bind().
    static Engine::GameObject& EntityObject(std::string name) {
        Engine::GameObject* object = Engine::GameObject::CreateWithRect(std::move(name));
        object->AddComponent<Tavro::EcsOrvex::GameObjectEntity>();
        return *object;
    }
    /// A new UI object under `parent` (or a root).
    static Engine::GameObject& UIObject(std::string name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::CreateWithRect(std::move(name));
        if (parent) object->transform()->SetParent(parent->transform(), false);
        return *object;
    }
    Tavro::Ecs::Entity Bind(Engine::GameObject& object) {
        Tavro::EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
        return object.GetComponent<Tavro::EcsOrvex::GameObjectEntity>()->entity;
    }
};

}  // namespace TutorialTest
