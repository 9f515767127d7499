/*
 * Checks the grid component, which combines a shared cell store, a change event and a transform.
 * Cells are entities with two blank values: the zero entity of an untouched store, which counts as
 * occupied, and Null, which InitializeCells writes and IsEmpty looks for. A store therefore has to
 * be initialised before its cells read as empty. SetCell and SetEmpty refuse positions outside the
 * grid, and the world conversions at the end go through the grid's transform.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Host.h"
#include "game/grid/GridComp.h"

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::Grid::CellChangedEvent;
using Tavro::Grid::GridComp;
using Tavro::Grid::GridContainer;
using Tavro::Grid::GridDescription;

namespace {

class GridCompTest : public ::testing::Test {
protected:
    GridCompTest() { GameTest::RegisterTypes(); }

    // The store comes first and InitializeCells second, since a grid without a store has no cells
    // to fill.
    static GridComp MakeGrid(Vector2Int size) {
        GridComp grid;
        grid.gridContainer = std::make_shared<GridContainer<Entity>>(GridDescription{size, {1.0f, 1.0f}});
        grid.InitializeCells();
        return grid;
    }

    // Declared before a and b, whose initialisers use it.
    Tavro::Ecs::World world{64};
    Entity a = world.CreateEntity();
    Entity b = world.CreateEntity();
};

TEST_F(GridCompTest, AFreshContainerHoldsTheZeroEntityUntilInitialised) {
    GridComp grid;
    grid.gridContainer = std::make_shared<GridContainer<Entity>>(GridDescription{{2, 2}, {1, 1}});
    EXPECT_FALSE(grid.IsEmpty(1, 1));
    EXPECT_FALSE(grid.GetCell(1, 1).IsAlive());

    grid.InitializeCells();
    for (Vector2Int p : grid.Description().IterateBottomLeftToTopRight()) EXPECT_TRUE(grid.IsEmpty(p));

    Entity value = a;
    // A failed read replaces the a in value with the zero entity rather than with Null; the
    // successful read below gives the Null of an initialised cell.
    EXPECT_FALSE(grid.gridContainer->TryGetCell(-1, 0, value));
    EXPECT_EQ(value, Entity{});
    EXPECT_TRUE(grid.gridContainer->TryGetCell(0, 0, value));
    EXPECT_TRUE(value.IsNull());
}

TEST_F(GridCompTest, CopiesShareOneCellStore) {
    GridComp grid = MakeGrid({3, 3});
    GridComp copy = grid;
    // Copying the component copies the pointer to the store, so a write through either value shows
    // in both.
    copy.SetCell(a, 1, 2);
    EXPECT_EQ(grid.GetCell(1, 2), a);
    grid.SetEmpty({1, 2});
    EXPECT_TRUE(copy.IsEmpty(1, 2));
}

TEST_F(GridCompTest, SetCellReportsOnceBeforeTheWriteAndSetEmptyReportsNothing) {
    GridComp grid = MakeGrid({3, 3});
    grid.gridEntity = b;
    // Written before subscribing, so b occupies the cell without leaving an entry in seen.
    grid.SetCell(b, 0, 1);
    std::vector<CellChangedEvent> seen;
    std::vector<Entity> occupantDuringEvent;
    (void)grid.onCellChangedEvent.Subscribe([&](const CellChangedEvent& e) {
        seen.push_back(e);
        // Reading the grid inside the callback shows the order: the event comes first, so the old
        // occupant b is still found.
        occupantDuringEvent.push_back(grid.GetCell(e.gridPos));
    });

    grid.SetCell(a, {0, 1});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].gridEntity, b);
    EXPECT_EQ(seen[0].gridPos, (Vector2Int{0, 1}));
    EXPECT_TRUE(seen[0].oldEntity.IsNull());  // the previous occupant b is not reported
    EXPECT_EQ(seen[0].newEntity, a);
    EXPECT_EQ(occupantDuringEvent[0], b);
    EXPECT_EQ(grid.GetCell(0, 1), a);

    grid.SetEmpty(0, 1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GridCompTest, CellsOutsideTheGridReadEmptyAndRefuseWrites) {
    GameTest::ErrorLog log;
    GridComp grid = MakeGrid({3, 3});
    int events = 0;
    (void)grid.onCellChangedEvent.Subscribe([&](const CellChangedEvent&) { ++events; });

    // One step past each edge, then two rows past the top, then far away on both axes.
    const Vector2Int outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 3}, {2, 4}, {-1000000, 1000000}};
    for (Vector2Int p : outside) {
        EXPECT_TRUE(grid.GetCell(p).IsNull());
        EXPECT_TRUE(grid.IsEmpty(p));
        grid.SetCell(a, p);
        grid.SetEmpty(p);
    }
    EXPECT_EQ(events, 0);
    // Each position is written twice, by SetCell and by SetEmpty, which makes 2 * 6 = 12 lines;
    // the reads log nothing.
    EXPECT_EQ(log.lines.size(), 2 * std::size(outside));
    EXPECT_EQ(log.lines.front(), "Grid cell (-1, 0) is outside the 3x3 grid; the write is refused");
    // (2, 4) would alias cell (2, 1) + one row in a flat store; nothing inside changed.
    for (Vector2Int p : grid.Description().IterateBottomLeftToTopRight()) EXPECT_TRUE(grid.IsEmpty(p));

    // A value without a container has no cells at all.
    GridComp none;
    EXPECT_TRUE(none.IsEmpty(0, 0));
    none.SetCell(a, 0, 0);
    // Reading without a store is silent, and the refused write adds one line.
    EXPECT_EQ(log.lines.size(), 2 * std::size(outside) + 1);
}

TEST_F(GridCompTest, RayCastWalksToTheFirstOccupant) {
    GridComp grid = MakeGrid({3, 4});
    grid.SetCell(a, 1, 2);
    grid.SetCell(b, 1, 0);

    struct Case {
        Vector2Int start;
        Vector2Int dir;
        bool ignoreStart;
        bool hits;
        Entity entity;
        Vector2Int at;
    };
    // Column 1 holds b in row 0 and a in row 2. Going up from (1, 0) with the start ignored, the
    // ray passes the empty (1, 1) and reports a at (1, 2).
    const Case cases[] = {
        {{1, 0}, {0, 1}, false, true, b, {1, 0}},  // an occupied start is hit at once
        {{1, 0}, {0, 1}, true, true, a, {1, 2}},
        {{1, 3}, {0, -1}, false, true, a, {1, 2}},
        {{0, 0}, {0, 1}, false, false, Entity::Null, {0, 0}},
        {{0, 2}, {1, 0}, true, true, a, {1, 2}},
        {{2, 1}, {0, 0}, false, false, Entity::Null, {0, 0}},  // a zero step tests one cell
        {{1, 2}, {0, 0}, false, true, a, {1, 2}},
        {{5, 5}, {0, 1}, false, false, Entity::Null, {0, 0}},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that a miss has to overwrite both fields, with Null and (0, 0).
        GridComp::HitInfo hit{a, {7, 7}};
        EXPECT_EQ(grid.RayCast(c.start, c.dir, hit, c.ignoreStart), c.hits) << c.start.x << "," << c.start.y;
        EXPECT_EQ(hit.entity, c.entity);
        EXPECT_EQ(hit.entityGridPos, c.at);
    }
}

class GridWorldTest : public GridCompTest {
protected:
    Engine::Testing::Host host;
};

TEST_F(GridWorldTest, WorldConversionsFollowTheGridTransform) {
    GridComp grid = MakeGrid({3, 3});
    Engine::GameObject* object = Engine::GameObject::Create("Grid");
    Engine::Transform& t = *object->transform();
    // Lying flat: local +y runs along world +z, the grid's forward axis points down.
    t.SetPositionAndRotation({10.0f, 0.0f, 5.0f}, Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    grid.gridTransform = &t;

    // In a 3x3 grid of unit cells, cell (2, 0) lies at local (1, -1). Local y becomes world z, so
    // its centre is (10 + 1, 0, 5 - 1) = (11, 0, 4).
    const Vector3 centre = grid.GridPosToWorldPos(2, 0);
    EXPECT_NEAR(centre.x, 11.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 4.0f, 1e-5f);
    // The 3 units of height run along the grid's normal and drop out, and the offsets of 0.2 stay
    // within half a cell.
    EXPECT_EQ(grid.WorldPosToGridPos(centre + Vector3{0.2f, 3.0f, -0.2f}), (Vector2Int{2, 0}));

    // Within the grid plane this point is at local (-0.8, 1.1), which rounds to cell (0, 2) with
    // its centre at (9, 0, 6).
    const Vector3 snapped = grid.SnapWorldPos({9.2f, 2.0f, 6.1f});
    EXPECT_NEAR(snapped.x, 9.0f, 1e-5f);
    EXPECT_NEAR(snapped.y, 0.0f, 1e-5f);  // back on the grid plane
    EXPECT_NEAR(snapped.z, 6.0f, 1e-5f);

    // The ray meets the plane at (11, 0, 6), which is local (1, 1) and so cell (2, 2).
    const Engine::Ray down{{11.0f, 8.0f, 6.0f}, {0.0f, -1.0f, 0.0f}};
    const Vector3 onPlane = grid.RaycastToWorldPos(down);
    EXPECT_NEAR(onPlane.y, 0.0f, 1e-5f);
    EXPECT_EQ(grid.RaycastToGridPos(down), (Vector2Int{2, 2}));
}

}  // namespace
