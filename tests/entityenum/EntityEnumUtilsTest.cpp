// Entity enum values: authored in scenes and looked up by identifier.

#include "entityenum/EntityEnumUtils.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/BridgeComponents.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "entityenum/EntityEnumMono.h"

using namespace Tavro;
using namespace Tavro::EntityEnum;
using Ecs::Entity;

namespace {

// Runs during static initialisation, so the component types are registered before a test body
// builds a world.
const bool registered = [] {
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, EntityEnumComponents>{});
    return true;
}();

class EntityEnumUtilsTest : public ::testing::Test {
protected:
    // The entity starts with its identifier alone; components added later move it to another
    // archetype and so change the order in which a query meets it.
    Entity Value(std::string id) {
        const Entity e = world->CreateEntity();
        e.AddComponent(EnumIdComp{{}, std::move(id)});
        return e;
    }

    std::unique_ptr<Ecs::World> world = std::make_unique<Ecs::World>(64);
};

TEST_F(EntityEnumUtilsTest, TheLastMatchInIterationOrderWinsAmongTheEntitiesOfTheFilter) {
    const Entity first = Value("Red");
    (void)Value("Blue");
    const Entity second = Value("Red");
    (void)Value("red");
    // Of the two entities named Red the later one is returned. The lowercase one comes later still
    // and is passed over, so the comparison is case-sensitive.
    EXPECT_EQ(EntityEnumUtils::GetEnum(Ecs::FilterExtensions::Q(*world), "Red"), second);

    // Archetypes are visited in the order the query met them: {id, name} before {id, description}.
    first.AddComponent(EnumNameComp{{}, "Red cube"});
    second.AddComponent(EnumDescriptionComp{{}, "a red cube"});
    EXPECT_EQ(EntityEnumUtils::GetEnum(Ecs::FilterExtensions::Q(*world), "Red"), second);
    EXPECT_EQ(EntityEnumUtils::GetEnum<EnumNameComp>(*world, "Red"), first) << "only entities with T count";
    // No match gives the null entity, and so does a match without T: Blue exists but has no
    // EnumNameComp.
    EXPECT_TRUE(EntityEnumUtils::GetEnum(Ecs::FilterExtensions::Q(*world), "Green").IsNull());
    EXPECT_TRUE(EntityEnumUtils::GetEnum<EnumNameComp>(*world, "Blue").IsNull());
}

TEST(EntityEnumSceneTest, AuthoredValuesAreFoundByTheirIdentifier) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/entityenum/assets";
    Engine::Testing::Host host(options);
    // Declared after the host, so the world and its entities are destroyed before the host that
    // holds the game objects they are bound to.
    Ecs::World world(64);
    ASSERT_TRUE(host.LoadScene("Colours"));
    // The lookups below search the world, not the scene, so the two authored objects have to be
    // bound to entities first.
    ASSERT_EQ(EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(world), 2);
    EXPECT_EQ(Engine::FindFirst<EntityEnumMono>()->className, "ObjectiveType");

    const Entity blue = EntityEnumUtils::GetEnum<EnumPrefabComp>(world, "Blue");
    ASSERT_TRUE(blue.IsAlive());
    EXPECT_EQ(blue.GetComponent<EnumNameComp>().name, "Navy");
    EXPECT_EQ(blue.GetComponent<EnumDescriptionComp>().description, "the sea");
    EXPECT_EQ(blue.GetComponent<EnumIconComp>().icon, "Sprites/blue");
    EXPECT_EQ(blue.GetComponent<EnumMaterialComp>().material, "Materials/Blue");
    // The reference held by Blue resolves to an object named Red: an identifier says nothing about
    // which prefab its value points to.
    const Engine::GameObject* prefab = blue.GetComponent<EnumPrefabComp>().prefab.Get();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name, "Red");
    // The type argument only narrows the search; the result is an entity, from which the name is
    // read in a second step.
    EXPECT_EQ(EntityEnumUtils::GetEnum<EnumNameComp>(world, "Red").GetComponent<EnumNameComp>().name, "Crimson");
}

}  // namespace
