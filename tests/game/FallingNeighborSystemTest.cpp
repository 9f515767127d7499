// Labelling of same-coloured groups at a fall start, on small drawn boards.

#include "game/FallingNeighborSystem.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/ItemComp.h"

using Game::FallingNeighborSystem;
using Game::NeighborshipComp;
using Tavro::Ecs::Entity;

namespace {

// Build takes the top row first, so the last string of each drawing is y = 0 and the scan order
// below counts from that bottom row upwards.
class FallingNeighborSystemTest : public GameTest::BoardFixture {
protected:
    void Label() {
        // The system labels only when this flag is up and lowers it again afterwards, so the flag
        // has to be raised before an Update that should label.
        levelState->isFallingStartedThisFrame = true;
        systems.Get<FallingNeighborSystem>().Update();
    }
    // The label at (x, y), 0 when none.
    [[nodiscard]] int IdAt(int x, int y) const {
        const Entity e = At(x, y);
        return e.HasComponent<NeighborshipComp>() ? e.GetComponent<NeighborshipComp>().id : 0;
    }
};

// Rows are scanned from the bottom: the pair at x = 0 takes 1, the pair in row 2 takes 2, and the
// single b in row 3 takes 3.
TEST_F(FallingNeighborSystemTest, SeparateGroupsAreNumberedInScanOrder) {
    Build({"....",
           "b...",
           "..RR",
           "R...",
           "R..."});
    Label();
    EXPECT_FALSE(levelState->isFallingStartedThisFrame);
    EXPECT_EQ(IdAt(0, 0), 1);
    EXPECT_EQ(IdAt(0, 1), 1);
    EXPECT_EQ(IdAt(2, 2), 2);
    EXPECT_EQ(IdAt(3, 2), 2);
    EXPECT_EQ(IdAt(0, 3), 3);
}

TEST_F(FallingNeighborSystemTest, NothingIsLabelledWithoutAFallStart) {
    Build({"R"});
    // Update is called directly, since Label() would raise the flag.
    systems.Get<FallingNeighborSystem>().Update();
    EXPECT_EQ(IdAt(0, 0), 0);
}

TEST_F(FallingNeighborSystemTest, GapsAndCubesBeingBlastedSplitGroups) {
    Build({"R",
           "R",
           "R",
           "g",
           "R"});
    At(0, 2).GetComponent<Game::ItemComp>().destroyedThisFrame = true;
    Label();
    EXPECT_EQ(IdAt(0, 0), 1);
    EXPECT_EQ(IdAt(0, 2), 0) << "a cube being blasted is not labelled";
    EXPECT_EQ(IdAt(0, 3), 3) << "its number is used up, and it connects nothing";
    EXPECT_EQ(IdAt(0, 4), 3);
}

TEST_F(FallingNeighborSystemTest, TheWindowBoundsTheScanAndTheFlood) {
    // Window rows 2 .. 3 (anchor 1, E = 2, M = 3): row 1 is scanned, row 0 only reached by a flood, row 4 never.
    Build({"R..",
           "R..",
           "...",
           "R.B",
           "R.B"});
    Window().indexDown = 1;
    Window().emptyHeightCount = 1;
    Window().maxHeightCount = 2;
    Label();
    EXPECT_EQ(IdAt(0, 0), 1) << "joined through the scanned row before the window";
    EXPECT_EQ(IdAt(0, 1), 1);
    EXPECT_EQ(IdAt(2, 1), 2);
    EXPECT_EQ(IdAt(2, 0), 2);
    EXPECT_EQ(IdAt(0, 3), 3);
    // (0, 3) lies in the far row and is labelled, but its flood stops there although (0, 4) has
    // the same colour.
    EXPECT_EQ(IdAt(0, 4), 0) << "beyond the far row";
}

}  // namespace
