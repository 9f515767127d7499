// Lookups from colliders and object references to entities.

#include <vector>

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/HelperExtensions.h"
#include "engine/GameObject.h"

using namespace Tavro;
using namespace Tavro::EcsOrvex;
using namespace BridgeTest;
using Ecs::Entity;

namespace {

class HelperExtensionsTest : public BridgeFixture {};

// The lookup starts at the given transform itself and then climbs through the parents. Child has
// no GameObjectEntity and so yields Parent's entity, while Loose has none on its whole path and
// yields the null entity.
TEST_F(HelperExtensionsTest, TavGetEntityFindsTheNearestGameObjectEntityUpward) {
    GameObjectEntity& parent = MakeEntityObject("Parent");
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    child->transform()->SetParent(parent.transform());
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    (void)GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);

    EXPECT_EQ(TavGetEntity(*child->transform()), parent.entity);
    EXPECT_EQ(TavGetEntity(*parent.transform()), parent.entity);
    EXPECT_TRUE(TavGetEntity(*loose->transform()).IsNull());
}

TEST_F(HelperExtensionsTest, TavToEntityArrayKeepsOrderAndRefusesEmptyElements) {
    GameObjectEntity& a = MakeEntityObject("A");
    GameObjectEntity& b = MakeEntityObject("B");
    (void)GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
    // Listed against the order of creation, so the result can match only if it follows the input
    // and not the order of binding.
    const std::vector<Engine::Ref<GameObjectEntity>> refs{&b, &a};
    EXPECT_EQ(TavToEntityArray(refs), (std::vector<Entity>{b.entity, a.entity}));
    // An empty reference throws instead of being dropped, since a shorter result would no longer
    // line up with the input by index.
    const std::vector<Engine::Ref<GameObjectEntity>> holey{&a, nullptr};
    EXPECT_THROW((void)TavToEntityArray(holey), NullReferenceError);
}

}  // namespace
