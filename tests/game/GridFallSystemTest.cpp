// The grid fall on small drawn boards: where items land, how fast, spacing, gaps, rigid groups and the flags.

#include "game/GridFallSystem.h"

#include <cmath>

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/GridFallComponents.h"

using Engine::Vector2Int;
using Game::FallFinishedComp;
using Game::GridFallComp;
using Game::GridFallSystem;
using Tavro::Ecs::Entity;
using Tavro::Grid::GridFallGapComp;

namespace {

// With the top row drawn first, items in these boards fall towards higher y, which is upwards in
// the drawings. A lower-case r is a cube that falls, while # blocks it and g marks a gap. Each
// Update is one pass.
class GridFallSystemTest : public GameTest::BoardFixture {
protected:
    GridFallSystem& Fall() { return systems.Get<GridFallSystem>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Fall().Update();
    }
    // Frames until a pass moves nothing; fails past `limit`.
    int StepUntilSettled(int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            // The flag is set by a pass that moved nothing, so the returned count includes that
            // idle pass.
            if (Mirror().isFallingFinished) return i;
        }
        ADD_FAILURE() << "the board never settled";
        return limit;
    }
};

// The steps follow from a frame of 1/64 s: speed 16 gives 0.25 rows and 40 gives 0.625, while 200
// would give 3.125 and is capped at 1.
struct SpeedCase {
    float speed;
    float stepRows;  // min(dt * speed, 1)
};

class SingleCubeSpeed : public GridFallSystemTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SingleCubeSpeed, MovesAwayFromTheHookToTheCellBeforeTheFixedBlockAndFinishesOnce) {
    Build({"#",
           ".",
           ".",
           ".",
           "r"},
          GetParam().speed);
    // Fetched before the first step, because the cube will leave this cell.
    const Entity cube = At(0, 0);
    int finishedTags = 0;
    float last = RowOf(cube);
    for (int frame = 0; frame < 200; ++frame) {
        // Read before the step, so that a tag is counted only in the pass that adds it.
        const bool hadTag = cube.HasComponent<FallFinishedComp>();
        Step();
        const float now = RowOf(cube);
        // The half-cell nudge adds at most 0.001 to a step.
        EXPECT_LE(now - last, GetParam().stepRows + 0.0011f) << "frame " << frame;
        EXPECT_GE(now, last);
        if (!hadTag && cube.HasComponent<FallFinishedComp>()) {
            ++finishedTags;
            // The tag may come only from a pass that leaves the cube in place, so its row must
            // equal that of the previous frame.
            EXPECT_FLOAT_EQ(now, last) << "tagged on a pass that still moved it";
            // Taken off again so that a second tag would be noticed; the total has to stay at 1
            // over the 200 frames.
            cube.RemoveComponent<FallFinishedComp>();
        }
        last = now;
    }
    EXPECT_FLOAT_EQ(RowOf(cube), 3.0f);
    EXPECT_EQ(Board().GetCell(0, 3), cube);
    EXPECT_TRUE(Board().IsEmpty(0, 0));
    EXPECT_EQ(finishedTags, 1);
    EXPECT_FALSE(cube.GetComponent<GridFallComp>().isFalling);
}

// One step that divides a row evenly, one that does not, and one that reaches the cap.
INSTANTIATE_TEST_SUITE_P(Speeds, SingleCubeSpeed,
                         ::testing::Values(SpeedCase{16.0f, 0.25f}, SpeedCase{40.0f, 0.625f},
                                           SpeedCase{200.0f, 1.0f}));

TEST_F(GridFallSystemTest, TwoCubesInAColumnEndAdjacentAndNeverCloserThanOneCell) {
    Build({".",
           ".",
           ".",
           ".",
           "r",
           "r"},
          24.0f);
    const Entity lower = At(0, 0);
    const Entity upper = At(0, 1);
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        // Checked on each frame, since cubes that end in the right cells could still have
        // overlapped on the way. The 1e-4 leaves room for float rounding.
        EXPECT_GE(RowOf(upper) - RowOf(lower), 1.0f - 1e-4f) << "frame " << frame;
    }
    // The cube ahead takes the last row, 5, and the one behind it stops in row 4.
    EXPECT_FLOAT_EQ(RowOf(upper), 5.0f);
    EXPECT_FLOAT_EQ(RowOf(lower), 4.0f);
    EXPECT_EQ(Board().GetCell(0, 5), upper);
    EXPECT_EQ(Board().GetCell(0, 4), lower);
}

struct GapCase {
    const char* name;
    std::vector<std::string> rows;
    float landingRow;
};

class GapCrossing : public GridFallSystemTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapCrossing, ACubeCrossesAGapCellButNeverRestsInIt) {
    Build(GetParam().rows, 16.0f);
    const Entity cube = At(0, 0);
    // Both boards have their gap in row 2, so this lookup fits either.
    const Entity gap = At(0, 2);
    bool passedThrough = false;
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        EXPECT_EQ(Board().GetCell(0, 2), gap) << "the gap keeps its cell";
        // The cell is worked out from the cube's position, because the board keeps listing the gap
        // there while the cube passes.
        if (Board().WorldPosToGridPos(PositionOf(cube)).y == 2) {
            passedThrough = true;
            EXPECT_EQ(gap.GetComponent<GridFallGapComp>().fallEntity, cube);
        }
    }
    EXPECT_FLOAT_EQ(RowOf(cube), GetParam().landingRow);
    // Landing in row 3 means that row 2 was crossed; landing in row 1 means that the cube stopped
    // short and never entered the gap.
    EXPECT_EQ(passedThrough, GetParam().landingRow > 2.0f);
    // The gap names its visitor while the cube is inside, and must be free again once the cube
    // rests elsewhere.
    EXPECT_TRUE(gap.GetComponent<GridFallGapComp>().fallEntity.IsNull());
}

// The case names run their words together because gtest does not accept spaces in a test name.
INSTANTIATE_TEST_SUITE_P(
    Boards, GapCrossing,
    ::testing::Values(GapCase{"BlockBeyondTheGap", {"#", ".", "g", ".", "r"}, 3.0f},
                      GapCase{"BlockRightAfterTheGap", {"#", "g", ".", "r"}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridFallSystemTest, ARigidPairLandsOnlyWhereBothMembersFit) {
    // The right member's column has a gap at row 2 and a block at row 4; the pair passes over row 2 (the right
    // member cannot rest in the gap) and lands at row 3.
    Build({"..",
           ".#",
           "..",
           ".g",
           "..",
           "rr"},
          16.0f);
    const Entity left = At(0, 0);
    const Entity right = At(1, 0);
    // Makes the two fall as one. Without the link the left cube, whose column is free, would go on
    // to row 5.
    Link({left, right});
    StepUntilSettled();
    EXPECT_FLOAT_EQ(RowOf(left), 3.0f);
    EXPECT_FLOAT_EQ(RowOf(right), 3.0f);
    EXPECT_FLOAT_EQ(PositionOf(right).x - PositionOf(left).x, 1.0f);
    EXPECT_EQ(Board().GetCell(0, 3), left);
    EXPECT_EQ(Board().GetCell(1, 3), right);
    EXPECT_FALSE(left.GetComponent<Tavro::Grid::GridFallConnectionComp>().visited);
}

TEST_F(GridFallSystemTest, FlagsReportSettlingAndEachFallStart) {
    Build({".",
           "#",
           "r"},
          64.0f);
    Fall().Awake();
    // The block in row 1 stops the cube in row 0 at once, so this first pass moves nothing.
    Step();
    EXPECT_TRUE(Mirror().isFallingFinished);
    EXPECT_TRUE(levelState->gridFallFinished);
    EXPECT_FALSE(levelState->isFallingStartedThisFrame) << "a board at rest reports no fall start";

    // Take the block away: the next pass moves and starts a fall.
    Board().SetEmpty({0, 1});
    Step();
    EXPECT_FALSE(Mirror().isFallingFinished);
    EXPECT_FALSE(levelState->gridFallFinished);
    EXPECT_TRUE(levelState->isFallingStartedThisFrame);
    // Lowered by hand, as the labelling system that does this is not run here; otherwise the check
    // after the next step would see the old value.
    levelState->isFallingStartedThisFrame = false;
    Step();
    EXPECT_FALSE(levelState->isFallingStartedThisFrame) << "only the first moving pass starts a fall";
    StepUntilSettled();
    EXPECT_TRUE(levelState->gridFallFinished);
}

TEST_F(GridFallSystemTest, ABoardMovingOnTheFirstFrameCountsAsAFallStart) {
    Build({".",
           "r"});
    // No Awake and no resting pass comes first, so a first pass that moves is enough to count as a
    // start.
    Step();
    EXPECT_FALSE(levelState->gridFallFinished);
    EXPECT_TRUE(levelState->isFallingStartedThisFrame);
}

TEST_F(GridFallSystemTest, ADiagonalDirectionIsReportedAndSearchedDiagonally) {
    Build({"..",
           "r."},
          200.0f);
    GameTest::ErrorLog errors;
    (void)Fall().Fall(Board(), Mirror(), {1, 1});
    // The error is logged once and the fall still goes ahead: at the capped step a single pass
    // takes the cube from (0, 0) to (1, 1).
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "Invalid direction");
    EXPECT_EQ(Board().GetCell(1, 1), At(0, 0));
}

TEST_F(GridFallSystemTest, AGridWithoutFallingItemsOnlyRebuildsTheMirror) {
    Build({"#.",
           ".R"});
    Mirror().SetCell(At(0, 1), {0, 0});  // stale entry from an earlier pass
    // The result is true because nothing moved. The mirror is still rewritten from the board,
    // which drops the wrong entry and brings in both occupants.
    EXPECT_TRUE(Fall().Fall(Board(), Mirror(), {0, 1}));
    EXPECT_TRUE(Mirror().IsEmpty({0, 0}));
    EXPECT_EQ(Mirror().GetCell({0, 1}), At(0, 1));
    EXPECT_EQ(Mirror().GetCell({1, 0}), At(1, 0));
}

// Starting at the destination side means that an item ahead is visited before the one that follows
// it.
TEST(GridFallWalkOrders, VisitTheCellsNearestTheDestinationFirst) {
    const Tavro::Grid::GridDescription d{{2, 3}, {1.0f, 1.0f}};
    const auto collect = [](const Game::GridWalk& walk) {
        std::vector<Vector2Int> out;
        for (Vector2Int p : walk) out.push_back(p);
        return out;
    };
    // Rows from the top down suit a fall towards higher y: row 2 is finished before row 1.
    EXPECT_EQ(collect(GridFallSystem::IterateTopLeftToBottomRight(d)),
              (std::vector<Vector2Int>{{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    // Columns from the left suit a fall towards lower x: x = 0 is finished before x = 1.
    EXPECT_EQ(collect(GridFallSystem::IterateLeftBottomToTopRight(d)),
              (std::vector<Vector2Int>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    // The exact reverse of the walk before it, which puts x = 1 first for a fall towards higher x.
    EXPECT_EQ(collect(GridFallSystem::IterateRightTopToBottomLeft(d)),
              (std::vector<Vector2Int>{{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}, {0, 0}}));
}

}  // namespace
