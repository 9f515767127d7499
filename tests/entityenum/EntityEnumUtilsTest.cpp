// Looking up entity enum values by identifier.

#include "entityenum/EntityEnumUtils.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"

using namespace Tavro;
using namespace Tavro::EntityEnum;
using Ecs::Entity;

namespace {

const bool registered = [] {
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, EntityEnumComponents>{});
    return true;
}();

class EntityEnumUtilsTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(EntityEnumUtils::GetEnum(Ecs::FilterExtensions::Q(*world), "Red"), second);

    // Archetypes are visited in the order the query met them: {id, name} before {id, description}.
    first.AddComponent(EnumNameComp{{}, "Red cube"});
    second.AddComponent(EnumDescriptionComp{{}, "a red cube"});
    EXPECT_EQ(EntityEnumUtils::GetEnum(Ecs::FilterExtensions::Q(*world), "Red"), second);
    EXPECT_EQ(EntityEnumUtils::GetEnum<EnumNameComp>(*world, "Red"), first) << "only entities with T count";
    EXPECT_TRUE(EntityEnumUtils::GetEnum(Ecs::FilterExtensions::Q(*world), "Green").IsNull());
    EXPECT_TRUE(EntityEnumUtils::GetEnum<EnumNameComp>(*world, "Blue").IsNull());
}

}  // namespace
