/*
 * Checks a grid path search through the stack of cells it returns, its closed list and the nodes
 * it keeps. The fixture puts a 3 x 3 grid on one entity, Occupy places a cube in cells through the
 * GridComp, and the path tests build a finder over that entity and call FindPath. Walkability is
 * held in the finder's nodes and is brought up to date by the constructor or by a search asked to
 * refresh, so the order of Occupy, construction and search decides the result.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "base/Errors.h"
#include "ecs/World.h"
#include "game/grid/AStarGrid.h"
#include "game/grid/GridComp.h"

using Engine::Vector2Int;
using Game::AStarGrid;
using Game::Node;
using Tavro::Ecs::Entity;
using Tavro::Grid::GridComp;
using Tavro::Grid::GridContainer;
using Tavro::Grid::GridDescription;

namespace {

// Takes the path by value, so the caller's stack stays whole while the copy is popped. The top is
// the first cell after the start.
std::vector<Vector2Int> Drain(AStarGrid::Path path) {
    std::vector<Vector2Int> cells;
    for (; !path.empty(); path.pop()) cells.push_back(path.top());
    return cells;
}

class AStarGridTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so the world and both entities exist already;
    // the types are registered before MakeGrid adds the first component.
    AStarGridTest() {
        GameTest::RegisterTypes();
        MakeGrid({3, 3});
    }

    void MakeGrid(Vector2Int size) {
        GridComp grid;
        grid.gridContainer = std::make_shared<GridContainer<Entity>>(GridDescription{size, {1.0f, 1.0f}});
        grid.InitializeCells();
        grid.gridEntity = gridEntity;
        gridEntity.AddComponent(std::move(grid));
    }
    void Occupy(std::vector<Vector2Int> cells) {
        for (Vector2Int p : cells) gridEntity.GetComponent<GridComp>().SetCell(cube, p);
    }

    // Has to be declared before the two entities, which are created from it.
    Tavro::Ecs::World world{64};
    Entity gridEntity = world.CreateEntity();
    Entity cube = world.CreateEntity();
};

TEST(NodeTest, FCostIsMinusOneWhileEitherCostIsUnset) {
    struct Case {
        float gCost, hCost, fCost;
    };
    // The test for an unset cost of -1 is approximate: -1.00005 still counts as unset, while
    // -1.001 does not and is simply added, -1.001 + 0.
    for (Case c : {Case{0.0f, 0.0f, 0.0f}, Case{2.0f, 3.0f, 5.0f}, Case{-1.0f, 5.0f, -1.0f},
                   Case{5.0f, -1.00005f, -1.0f}, Case{-1.001f, 0.0f, -1.001f}}) {
        Node node(c.gCost, c.hCost, 1.0f, true, {0, 0});
        EXPECT_FLOAT_EQ(node.FCost(), c.fCost) << "g " << c.gCost << " h " << c.hCost;
    }
}

TEST_F(AStarGridTest, EqualOrOutsideEndsGiveNullAndLeaveTheNodesAlone) {
    struct Case {
        Vector2Int start, target;
    };
    AStarGrid finder(gridEntity, true);
    // Copies the pointers, not the nodes, so the comparison after the searches shows that the very
    // same nodes are still in place.
    std::vector<AStarGrid::NodePtr> before = finder.nodes;
    for (Case c : {Case{{1, 1}, {1, 1}}, Case{{-1, 0}, {2, 2}}, Case{{0, 0}, {3, 0}}, Case{{0, 0}, {0, -1}}}) {
        EXPECT_EQ(finder.FindPath(c.start, c.target, false), nullptr)
            << c.start.x << "," << c.start.y << " -> " << c.target.x << "," << c.target.y;
    }
    EXPECT_EQ(finder.nodes, before);
    for (const auto& node : finder.nodes) EXPECT_TRUE(node->parentNode.expired());
}

TEST_F(AStarGridTest, PathHoldsTheCellsAfterTheStartUpToTheTarget) {
    struct Case {
        Vector2Int target;
        std::vector<Vector2Int> cells;
    };
    // Equal costs leave the queue in heap order, not discovery order; (2, 2) shows the resulting route.
    for (const Case& c : {Case{{2, 0}, {{1, 0}, {2, 0}}}, Case{{2, 2}, {{0, 1}, {1, 1}, {2, 1}, {2, 2}}}}) {
        AStarGrid finder(gridEntity, true);
        auto path = finder.FindPath({0, 0}, c.target, false);
        ASSERT_NE(path, nullptr);
        // The result is the finder's own path member, not a copy, so a later search on the same
        // finder changes what the caller holds.
        EXPECT_EQ(path, finder.path);
        EXPECT_EQ(Drain(*path), c.cells) << "to " << c.target.x << "," << c.target.y;
    }
}

TEST_F(AStarGridTest, OccupiedTargetIsReachedOnlyThroughTheIgnoreList) {
    Occupy({{2, 0}});
    // With true as the second argument the ignore list has no effect, even after a refresh, so the
    // cube keeps the target closed.
    AStarGrid plain(gridEntity, true, {{2, 0}});
    EXPECT_EQ(plain.FindPath({0, 0}, {2, 0}, true), nullptr);

    AStarGrid ignoring(gridEntity, false, {{2, 0}});
    // The constructor refreshes by emptiness alone; the lists apply from the first refresh a search asks for.
    EXPECT_EQ(ignoring.FindPath({0, 0}, {2, 0}, false), nullptr);
    auto path = ignoring.FindPath({0, 0}, {2, 0}, true);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Drain(*path), (std::vector<Vector2Int>{{1, 0}, {2, 0}}));
}

TEST_F(AStarGridTest, WalledOffTargetGivesNull) {
    // Fills column 1 from y = 0 to y = 2, which cuts the grid in two.
    Occupy({{1, 0}, {1, 1}, {1, 2}});
    AStarGrid finder(gridEntity, true);
    EXPECT_EQ(finder.FindPath({0, 0}, {2, 0}, true), nullptr);
    EXPECT_EQ(finder.closedList.size(), 3u);  // the whole left column, and nothing beyond the wall
}

TEST_F(AStarGridTest, BlockedCellIsNeverEnteredEvenWhenEmptyOrIgnored) {
    // The cell (1, 0) is empty and stands in both the ignore list and the blocked list. The
    // blocked list wins, so the path takes four cells through row 1 instead of two along row 0.
    AStarGrid finder(gridEntity, false, {{1, 0}}, {{1, 0}});
    auto path = finder.FindPath({0, 0}, {2, 0}, true);
    ASSERT_NE(path, nullptr);
    std::vector<Vector2Int> cells = Drain(*path);
    EXPECT_EQ(cells, (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 1}, {2, 0}}));
    for (const auto& node : finder.closedList) EXPECT_NE(node->gridPos, (Vector2Int{1, 0}));

    // A blocked cell is closed as a target too, and the mark from the last refresh still holds
    // without a new one.
    EXPECT_EQ(finder.FindPath({0, 0}, {1, 0}, false), nullptr);
}

TEST_F(AStarGridTest, SearchesWithoutRefreshReuseTheStackAndTheOldWalkability) {
    AStarGrid finder(gridEntity, true);
    auto first = finder.FindPath({0, 0}, {2, 0}, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 2u);

    // Occupied after the last refresh, so the nodes still call (1, 0) free.
    Occupy({{1, 0}});
    // Refills the stack that the first search returned, so `first` now holds one cell instead of
    // two.
    auto second = finder.FindPath({0, 0}, {1, 0}, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Drain(*first), (std::vector<Vector2Int>{{1, 0}}));

    // An early null leaves the last path as it was.
    EXPECT_EQ(finder.FindPath({2, 2}, {2, 2}, false), nullptr);
    EXPECT_EQ(first->size(), 1u);

    // This refresh sees the cube at (1, 0), and the route to (2, 0) grows from two cells to four.
    auto refreshed = finder.FindPath({0, 0}, {2, 0}, true);
    ASSERT_EQ(refreshed, first);
    EXPECT_EQ(Drain(*refreshed), (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 1}, {2, 0}}));
}

TEST_F(AStarGridTest, CallersNodesOutliveARefreshAndStillBoundTheSearch) {
    AStarGrid finder(gridEntity, true);
    AStarGrid::NodePtr start = finder.GetNode({0, 0});
    AStarGrid::NodePtr target = finder.GetNode({2, 0});
    Occupy({{1, 0}});

    // The refresh replaces the finder's nodes, while the caller's shared pointers keep the old
    // ones alive. The search still runs between their positions.
    auto path = finder.FindPath(start, target, true);
    ASSERT_NE(path, nullptr);
    EXPECT_NE(finder.GetNode({0, 0}), start);
    EXPECT_EQ(Drain(*path), (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 1}, {2, 0}}));
}

TEST_F(AStarGridTest, RefreshFollowsAGridRemadeAtAnotherSize) {
    AStarGrid finder(gridEntity, true);
    // The finder was built over nine cells, and (4, 0) lies outside them. The refresh has to read
    // the size again, not just which cells are free.
    gridEntity.GetComponent<GridComp>().gridContainer =
        std::make_shared<GridContainer<Entity>>(GridDescription{{5, 1}, {1.0f, 1.0f}});
    gridEntity.GetComponent<GridComp>().InitializeCells();

    auto path = finder.FindPath({0, 0}, {4, 0}, true);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(finder.nodes.size(), 5u);
    EXPECT_EQ(Drain(*path), (std::vector<Vector2Int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(AStarGridTest, MisuseFailsWithTheTypedErrors) {
    AStarGrid finder(gridEntity, true);
    // The results fit an index of y * 3 + x: (0, 3) gives 9 and (-1, 0) gives -1, both outside the
    // nine nodes, but (-1, 1) gives 2, the same as (2, 0).
    EXPECT_THROW((void)finder.GetNode({0, 3}), std::out_of_range);
    EXPECT_THROW((void)finder.GetNode({-1, 0}), std::out_of_range);
    EXPECT_EQ(finder.GetNode({-1, 1}), finder.GetNode({2, 0}));  // no bounds test beyond the array
    EXPECT_THROW((void)finder.FindPath(nullptr, finder.GetNode({1, 1}), false), NullReferenceError);

    // An entity without a GridComp is refused by the constructor already, before a search can
    // start.
    Entity bare = world.CreateEntity();
    EXPECT_THROW(AStarGrid(bare, true), NullReferenceError);
}

}  // namespace
