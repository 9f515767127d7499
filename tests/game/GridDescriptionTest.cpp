/*
 * Checks the plain arithmetic of a grid: cells to local positions and back, flat indices, walk
 * orders, neighbours, corners and clamping. The grid is centred on the local origin, so on each
 * axis a cell number is local / cell size + (size - 1) / 2, rounded to the nearest whole number. A
 * description is just a value holding a size and a cell size, so no world or engine host is needed
 * here.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/grid/GridDescription.h"
#include "game/grid/Vector2IntExtensions.h"

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Grid::GridDescription;

namespace {

std::vector<Vector2Int> Collect(const Tavro::Grid::GridPositions& positions) {
    return {positions.begin(), positions.end()};
}

struct LocalCase {
    Vector2Int size;
    Vector2 cellSize;
    Vector2 local;
    Vector2Int expected;
};

TEST(GridDescriptionTest, LocalPointsRoundToTheNearestCellWithTiesToEven) {
    // In the last row x is 0.6 / 0.5 + 1.5 = 2.7, which gives 3, and y is 0.9 / 2 + 0.5 = 0.95,
    // which gives 1.
    const LocalCase cases[] = {
        {{3, 3}, {1, 1}, {0.5f, 0.0f}, {2, 1}},    // 1.5 -> 2
        {{3, 3}, {1, 1}, {-0.5f, 0.0f}, {0, 1}},   // 0.5 -> 0
        {{3, 3}, {1, 1}, {-2.5f, 0.0f}, {-2, 1}},  // -1.5 -> -2
        {{3, 3}, {1, 1}, {-1.0f, -1.0f}, {0, 0}},
        {{3, 3}, {1, 1}, {-3.0f, 5.0f}, {-2, 6}},  // far outside, not clamped
        {{4, 4}, {1, 1}, {0.0f, 0.0f}, {2, 2}},    // 1.5 on both axes
        {{4, 4}, {1, 1}, {-1.0f, -1.0f}, {0, 0}},
        {{4, 2}, {0.5f, 2.0f}, {0.6f, 0.9f}, {3, 1}},
    };
    for (const LocalCase& c : cases) {
        const GridDescription d{c.size, c.cellSize};
        EXPECT_EQ(d.LocalPosToGridPos(c.local), c.expected) << c.local.x << ", " << c.local.y;
    }
    EXPECT_TRUE((GridDescription{{3, 3}, {1, 1}}.IsOutOfBounds(Vector2Int{-2, 6})));
}

TEST(GridDescriptionTest, CellCentresAreCentredOnTheOriginAndMapBack) {
    const GridDescription d{{4, 3}, {0.5f, 2.0f}};
    // The centre is (0 - 1.5) * 0.5 = -0.75 across and (0 - 1) * 2 = -2 up.
    EXPECT_EQ(d.GridPosToLocalPos(0, 0), (Vector2{-0.75f, -2.0f}));
    EXPECT_EQ(d.GridPosToLocalPos(3, 2), (Vector2{0.75f, 2.0f}));
    for (Vector2Int p : d.IterateBottomLeftToTopRight()) {
        // The local position and the flat index must both lead back to the cell they came from.
        EXPECT_EQ(d.LocalPosToGridPos(d.GridPosToLocalPos(p)), p);
        EXPECT_EQ(d.IdxToGridX(d.GridPosToIdx(p)), p);
    }
    // x falls in column 3 (from 2.7) and y in row 1 (from 1.45), whose centre is (0.75, 0); the z
    // of 4 is dropped.
    const Vector3 snapped = d.SnapLocalPos({0.6f, 0.9f, 4.0f});
    EXPECT_EQ(snapped, (Vector3{0.75f, 0.0f, 0.0f}));
    // The second argument is a fraction of the cell, so (0.5, 0.5) is its centre.
    EXPECT_EQ(d.GetCellNormalizedLocal({0, 0}, {0.5f, 0.5f}), d.GridPosToLocalPos(0, 0));
    EXPECT_EQ(d.GetCellTopRightLocal({3, 2}), d.Size() * 0.5f);
}

TEST(GridDescriptionTest, IteratorsYieldTheirOrderAndKeepTheDescriptionTheyWereMadeWith) {
    GridDescription d{{2, 2}, {1, 1}};
    const auto all = d.IterateBottomLeftToTopRight();
    // Changed after the walk was made: a walk that referred back to d would now yield 25
    // positions.
    d.size = {5, 5};
    EXPECT_EQ(Collect(all), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // A second enumeration starts from the first position again.
    EXPECT_EQ(Collect(all).front(), (Vector2Int{0, 0}));

    EXPECT_EQ(Collect(GridDescription{{2, 3}, {1, 1}}.IterateColumn(1)),
              (std::vector<Vector2Int>{{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(Collect(GridDescription{{3, 2}, {1, 1}}.IterateRow(1)),
              (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 1}}));
    // Neighbours run clockwise from the left and are not filtered by the bounds: from the corner
    // (0, 0) the walk also yields (-1, 0) and (0, -1), so a caller that reads cells must expect
    // positions outside the grid.
    EXPECT_EQ(Collect(d.IterateNeighborPositions({0, 0})),
              (std::vector<Vector2Int>{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}));
    EXPECT_EQ(Collect(d.IterateNeighborPositionsAll({0, 0})),
              (std::vector<Vector2Int>{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}));
}

TEST(GridDescriptionTest, NeighbourCornerAndClampTests) {
    const GridDescription d{{3, 3}, {1, 1}};
    EXPECT_TRUE(d.IsNeighbor({1, 1}, {1, 2}));
    EXPECT_FALSE(d.IsNeighbor({1, 1}, {2, 2}));
    EXPECT_TRUE(d.IsNeighborAll({1, 1}, {2, 2}));
    EXPECT_FALSE(d.IsNeighborAll({1, 1}, {1, 1}));

    EXPECT_TRUE(d.IsCorner({2, 0}));
    EXPECT_FALSE(d.IsCorner({1, 0}));
    // A single cell is first and last on both axes, so it counts as a corner.
    EXPECT_TRUE((GridDescription{{1, 1}, {1, 1}}.IsCorner({0, 0})));

    // Each axis is clamped by itself: -4 becomes 0 and 7 becomes 2.
    EXPECT_EQ(d.ClampGridPos({-4, 7}), (Vector2Int{0, 2}));
    EXPECT_EQ(d.ClampGridPos({1, 2}), (Vector2Int{1, 2}));
}

TEST(GridDescriptionTest, QuarterTurnsOfAStep) {
    using Tavro::Grid::Vector2IntExtensions;
    EXPECT_EQ(Vector2IntExtensions::TavRotateClockwise90({0, 1}), (Vector2Int{1, 0}));
    EXPECT_EQ(Vector2IntExtensions::TavRotateCounterClockwise90({0, 1}), (Vector2Int{-1, 0}));
}

}  // namespace
