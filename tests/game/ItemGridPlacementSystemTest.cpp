// Level-start placement: cubes and finish-line objects into the cells under them, and the aim point's row.

#include "game/ItemGridPlacementSystem.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;

namespace {

class ItemGridPlacementSystemTest : public GameTest::BoardFixture {
protected:
    // The cube is built for cell (0, 0) and then just its transform is moved, so the cell it ends
    // up in has to come from its position.
    Entity MakeAt(Vector3 position) {
        const Entity e = MakeCube({0, 0}, "Red", true, 1.0f);
        e.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->SetPosition(position);
        return e;
    }
    Vector3 Centre(int x, int y) const { return Board().GridPosToWorldPos(Vector2Int{x, y}); }
};

TEST_F(ItemGridPlacementSystemTest, CubesThenFinishLineObjectsLandInTheCellsOfTheirPositions) {
    Build({"...",
           "...",
           "...",
           "..."});
    const Entity a = MakeAt(Centre(0, 3) + Vector3{0.3f, -0.2f, 0.0f});
    // A full unit above the centre of the top row, which puts it outside the four-row grid.
    const Entity outside = MakeAt(Centre(2, 3) + Vector3{0.0f, 1.0f, 0.0f});
    const Entity first = MakeAt(Centre(1, 1));
    const Entity second = MakeAt(Centre(1, 1) + Vector3{0.1f, 0.1f, 0.0f});
    const Entity finishLine = MakeAt(Centre(2, 0));
    // Created after the finish line, so by creation order alone this cube would keep the cell; a
    // separate later pass for finish-line objects has to displace it.
    const Entity cubeUnderLine = MakeAt(Centre(2, 0));
    finishLine.RemoveComponent<Game::ItemComp>();
    finishLine.AddComponent(Game::GridFinishLineObjectComp{});
    // Without its ItemComp the aim point stays out of the cube pass; its row, 2, is what indexDown
    // must become.
    const Entity aim = MakeAt(Centre(1, 2));
    aim.RemoveComponent<Game::ItemComp>();
    aim.AddComponent(Game::HookInputFollowComp{});

    GameTest::ErrorLog errors;
    systems.Get<Game::ItemGridPlacementSystem>().Awake();

    EXPECT_TRUE(errors.lines.empty()) << "a cube outside the grid is left out quietly";
    EXPECT_EQ(Window().indexDown, 2);
    EXPECT_EQ(Board().GetCell(0, 3), a);
    EXPECT_EQ(Board().GetCell(1, 1), second) << "the later of two cubes in one cell";
    EXPECT_EQ(Board().GetCell(2, 0), finishLine) << "finish-line objects go in after every cube";
    // Sweeps the whole board, so a displaced cube that slid into a neighbouring cell would be
    // caught too.
    for (Vector2Int p : Board().Description().IterateBottomLeftToTopRight()) {
        EXPECT_NE(Board().GetCell(p), outside);
        EXPECT_NE(Board().GetCell(p), first);
        EXPECT_NE(Board().GetCell(p), cubeUnderLine);
    }
}

TEST_F(ItemGridPlacementSystemTest, ASceneWithoutAGridEntityIsLeftAlone) {
    // Build is not called here, and the lone ItemComp gives the cube pass something to trip over
    // if it ran without a grid.
    world->CreateEntity().AddComponent(Game::ItemComp{});
    EXPECT_NO_THROW(systems.Get<Game::ItemGridPlacementSystem>().Awake());
}

}  // namespace
