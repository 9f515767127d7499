/*
 * Works out the world points of cell corners or centres and discards them, so a call changes
 * nothing and shows nothing. DrawGrid and DrawCells go cell by cell through DrawCell to
 * DrawCellWithOffset, while the gizmo variants forward to the plain index methods.
 */
#include "game/grid/GridDebug.h"

using Tavro::Grid::GridComp;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector2Int;

void GridDebug::DrawGrid(const GridComp& grid, Color colour, float duration) { DrawCells(grid, colour, duration); }

void GridDebug::DrawCells(const GridComp& grid, Color colour, float duration) {
    if (!grid.gridTransform) return;
    for (Vector2Int p : grid.Description().IterateBottomLeftToTopRight()) DrawCell(grid, p, colour, duration);
}

void GridDebug::DrawCell(const GridComp& grid, Vector2Int p, Color colour, float duration) {
    DrawCellWithOffset(grid, p, Vector2{}, colour, duration);
}

// A positive margin shrinks the box on all four sides: the middle cell of a 3 x 3 unit grid spans
// local -0.5 to 0.5 on each axis, and a margin of (0.1, 0.1) makes that -0.4 to 0.4.
void GridDebug::DrawCellWithOffset(const GridComp& grid, Vector2Int p, Vector2 margin, Color, float) {
    if (!grid.gridTransform) return;
    const auto d = grid.Description();
    (void)grid.LocalToWorld(d.GetCellBottomLeftLocal(p) + margin);
    (void)grid.LocalToWorld(d.GetCellTopRightLocal(p) - margin);
}

void GridDebug::DrawCellIndicesOnGizmos(const GridComp& grid, Color colour) { DrawCellIndices(grid, colour); }

void GridDebug::DrawCellIndices(const GridComp& grid, Color) {
    if (!grid.gridTransform) return;
    for (Vector2Int p : grid.Description().IterateBottomLeftToTopRight()) (void)grid.GridPosToWorldPos(p);
}

void GridDebug::DrawCornerIndices(const GridComp& grid, Color) {
    if (!grid.gridTransform) return;
    const auto d = grid.Description();
    for (Vector2Int p : d.IterateBottomLeftToTopRight())
        if (d.IsCorner(p)) (void)grid.GridPosToWorldPos(p);
}

void GridDebug::DrawCornerIndicesOnGizmos(const GridComp& grid, Color colour) { DrawCornerIndices(grid, colour); }
