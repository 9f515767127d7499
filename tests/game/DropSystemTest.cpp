// The drop placement: the merge test on drawn boards, the put back into the take column, and the window shift.

#include "game/DropSystem.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/ShotComponents.h"

using Engine::Vector2Int;
using Tavro::Ecs::Entity;

namespace {

class DropSystemTest : public GameTest::BoardFixture {
protected:
    /// Red cubes put at `cells` (the first next to the column's nearest occupant), as the put leaves them.
    std::vector<Entity> Put(const std::vector<Vector2Int>& cells, bool placeOnly) {
        std::vector<Entity> carried;
        for (const Vector2Int c : cells) carried.push_back(MakeCube(c, "Red", true, 16.0f));
        hook = world->CreateEntity();
        hook.AddComponent(Game::HookComp{{}, std::make_shared<std::vector<Entity>>(carried), {}});
        hook.AddComponent(Game::DropComp{{}, placeOnly});
        systems.Get<Game::DropSystem>().Update();
        EXPECT_FALSE(hook.HasComponent<Game::DropComp>());
        return carried;
    }
    [[nodiscard]] std::vector<Entity>& Carried() const { return *hook.GetComponent<Game::HookComp>().carryingEntities; }

    Entity hook;
};

struct MergeCase {
    const char* name;
    std::vector<std::string> rows;  // far end first; row 0 at the bottom
    int entryRow;
    int farRow;
    std::vector<Vector2Int> carried;
    bool blasts;
};

class DropMergeTest : public DropSystemTest, public ::testing::WithParamInterface<MergeCase> {};

// Rows 0 .. 7, the put column is x = 1; '#' is a fixed non-cube occupant (a finish-line object), 'g' a gap cell.
const MergeCase kMergeCases[] = {
    {"OneCubeBesideTheNearestOccupantOfItsColour",
     {"...", "...", ".R.", "...", "...", "...", "...", "..."}, 0, 7, {{1, 4}}, true},
    {"NearestOccupantOfAnotherColour",
     {"...", "...", ".B.", "...", "...", "...", "...", "..."}, 0, 7, {{1, 4}}, false},
    {"BesideTheThirdCarriedCube",
     {"...", "...", ".B.", "...", "...", "R..", "...", "..."}, 0, 7, {{1, 4}, {1, 3}, {1, 2}}, true},
    {"BesideTheCellAfterTheLastCarriedCube",
     {"...", "...", ".B.", "...", "...", "...", "R..", "..."}, 0, 7, {{1, 4}, {1, 3}, {1, 2}}, false},
    {"BesideACarriedCubeBeforeTheEntryRow",
     {"...", "...", ".B.", "...", "..R", "...", "...", "..."}, 4, 7, {{1, 4}, {1, 3}, {1, 2}}, false},
    {"NeverTowardTheHook",
     {"...", "...", ".B.", "...", "...", "...", ".R.", "..."}, 0, 7, {{1, 4}, {1, 3}, {1, 2}}, false},
    {"AGapCellAndAFinishLineObject",
     {"...", "...", ".#.", "g.#", "...", "...", "...", "..."}, 0, 7, {{1, 4}}, false},
    // The flood fill stops at the far row, so a match beyond it would blast the carried cube alone.
    {"TheOnlyMatchLiesBeyondTheFarRow",
     {"...", "...", "...", ".R.", "...", "...", "...", "..."}, 0, 3, {{1, 3}}, false},
};

TEST_P(DropMergeTest, MarksTheHookForTheBlastOnlyBesideACubeOfItsColour) {
    const MergeCase& c = GetParam();
    Build(c.rows);
    Window().emptyHeightCount = c.entryRow;
    Window().maxHeightCount = c.farRow;
    const std::vector<Entity> carried = Put(c.carried, false);
    EXPECT_EQ(hook.HasComponent<Game::BlastComp>(), c.blasts);
    for (std::size_t i = 0; i < carried.size(); ++i) EXPECT_EQ(Board().GetCell(c.carried[i]), carried[i]);
    // The blast floods from the first cube and empties the list itself.
    EXPECT_EQ(Carried().size(), c.blasts ? carried.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Boards, DropMergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST_F(DropSystemTest, APutBackIntoTheTakeColumnIsOnlyPlaced) {
    Build({"...", "...", ".R.", "R.R", "...", "...", "...", "..."});
    Window().emptyHeightCount = 4;  // the second cube lands before the entry row
    const std::vector<Entity> carried = Put({{1, 4}, {1, 3}}, true);
    EXPECT_FALSE(hook.HasComponent<Game::BlastComp>());
    EXPECT_EQ(Board().GetCell({1, 4}), carried[0]);
    EXPECT_EQ(Board().GetCell({1, 3}), carried[1]);
    EXPECT_TRUE(Carried().empty());
    EXPECT_EQ(Window().indexDown, 0) << "no window shift";
}

TEST_F(DropSystemTest, CubesLandingBeforeTheEntryRowMoveTheWindowTowardTheHook) {
    struct Case {
        int entryRow;
        int expectedIndexDown;
    } cases[] = {{4, -2}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryRow);
        cells.clear();
        Build({"...", "...", ".B.", "...", "...", "...", "...", "..."});
        Window().emptyHeightCount = c.entryRow;
        Put({{1, 4}, {1, 3}, {1, 2}}, false);
        EXPECT_FALSE(hook.HasComponent<Game::BlastComp>());
        EXPECT_EQ(Window().indexDown, c.expectedIndexDown);
        EXPECT_EQ(Window().EntryRow(), 2) << "the nearest new cube's row, or inside the window already";
        EXPECT_TRUE(Carried().empty());
        gridEntity.Destroy();
    }
}

}  // namespace
