/*
 * Checks the row arithmetic of the play window, the exact comparison of cube colours, and what
 * authored objects become once they are bound to entities. The binding tests share one path: a
 * template and its clones are created first, one call binds them together, and the tests then read
 * the components from the resulting entities. Their common concern is shared state, because a
 * clone must not end up with the list, the cell store or the transform of its template.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/testing/Host.h"
#include "game/GameGridComp.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/grid/GridSerialized.h"

using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::GameObjectEntity;
using Tavro::EcsOrvex::GameObjectEntityCreation;

namespace {

TEST(GameGridCompTest, EntryAndFarRowsOfThePlayWindow) {
    // Both rows count from the 2: the entry row is 2 + 1 = 3 and the far row is 2 + 6 = 8.
    const Game::GameGridComp window{{}, 2, 1, 6};
    EXPECT_EQ(window.EntryRow(), 3);
    EXPECT_EQ(window.FarRow(), 8);
}

TEST(ItemCompTest, ColoursMatchByExactString) {
    Game::ItemComp red{};
    red.itemType = "Red";
    Game::ItemComp other = red;
    EXPECT_TRUE(red.Matches(other));
    other.itemType = "red";
    EXPECT_FALSE(red.Matches(other));
}

class AuthoringTest : public ::testing::Test {
protected:
    AuthoringTest() { GameTest::RegisterTypes(); }

    /// An active template with a GameObjectEntity and the authoring class T, and `copies` instances of it; all
    /// of them are bound. Returns the entities, template first.
    template <class T>
    std::vector<Entity> BindTemplateAndCopies(int copies) {
        Engine::GameObject* prefab = Engine::GameObject::Create("Template");
        prefab->AddComponent<GameObjectEntity>();
        prefab->AddComponent<T>();
        std::vector<Engine::GameObject*> objects{prefab};
        // Cloning comes before the bind call, so the copies are taken from a template that has no
        // entity yet.
        for (int i = 0; i < copies; ++i) objects.push_back(Engine::Instantiate(prefab));
        GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
        std::vector<Entity> entities;
        for (Engine::GameObject* o : objects) entities.push_back(o->GetComponent<GameObjectEntity>()->entity);
        return entities;
    }

    // Declared before the world so that it outlives it, as members are destroyed in reverse order.
    Engine::Testing::Host host;
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
};

TEST_F(AuthoringTest, HooksFromOneTemplateCarryListsOfTheirOwn) {
    const std::vector<Entity> hooks = BindTemplateAndCopies<Game::HookSerialized>(2);
    auto& first = hooks[1].GetComponent<Game::HookComp>();
    auto& second = hooks[2].GetComponent<Game::HookComp>();
    ASSERT_TRUE(first.carryingEntities && second.carryingEntities);
    // Index 0 is the template. A list shared through the pointer would show this entry in the
    // second hook or in the template.
    first.carryingEntities->push_back(hooks[0]);
    EXPECT_TRUE(second.carryingEntities->empty());
    EXPECT_TRUE(hooks[0].GetComponent<Game::HookComp>().carryingEntities->empty());
}

TEST_F(AuthoringTest, AuthoredGridsBindEmptyWithTheirOwnEntityTransformAndStore) {
    const std::vector<Entity> grids = BindTemplateAndCopies<Tavro::Grid::GridSerialized>(1);
    const auto& original = grids[0].GetComponent<Tavro::Grid::GridComp>();
    const auto& copy = grids[1].GetComponent<Tavro::Grid::GridComp>();
    EXPECT_EQ(original.gridEntity, grids[0]);
    EXPECT_EQ(copy.gridEntity, grids[1]);
    // Nothing here sets a size, so 3x3 is what the authoring class starts with.
    EXPECT_EQ(original.Description().size, (Engine::Vector2Int{3, 3}));
    EXPECT_NE(original.gridContainer, copy.gridContainer);
    EXPECT_TRUE(copy.gridTransform);
    EXPECT_NE(original.gridTransform.Get(), copy.gridTransform.Get());
    // A fresh store holds zero entities, which do not count as empty, so this also shows that the
    // cells were initialised during binding.
    for (Engine::Vector2Int p : copy.Description().IterateBottomLeftToTopRight()) EXPECT_TRUE(copy.IsEmpty(p));
}

}  // namespace
