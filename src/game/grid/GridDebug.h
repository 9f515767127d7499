#pragma once
// Debug drawing of a grid. The engine has no debug-line drawing, so these only walk the cells; they return at once
// for a grid without a transform.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "game/grid/GridComp.h"

struct GridDebug {
    static void DrawGrid(const Tavro::Grid::GridComp& grid, Engine::Color colour, float duration = 0.0f);
    static void DrawCells(const Tavro::Grid::GridComp& grid, Engine::Color colour, float duration = 0.0f);
    static void DrawCell(const Tavro::Grid::GridComp& grid, Engine::Vector2Int p, Engine::Color colour,
                         float duration = 0.0f);
    static void DrawCellWithOffset(const Tavro::Grid::GridComp& grid, Engine::Vector2Int p, Engine::Vector2 margin,
                                   Engine::Color colour, float duration = 0.0f);
    static void DrawCellIndicesOnGizmos(const Tavro::Grid::GridComp& grid, Engine::Color colour);
    static void DrawCellIndices(const Tavro::Grid::GridComp& grid, Engine::Color colour);
    static void DrawCornerIndices(const Tavro::Grid::GridComp& grid, Engine::Color colour);
    static void DrawCornerIndicesOnGizmos(const Tavro::Grid::GridComp& grid, Engine::Color colour);
};
