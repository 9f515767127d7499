/*
 * Converts between cells and local points, and produces sequences of cell positions on demand.
 * Going to local space scales by cellSize and shifts by the centre of cell (0, 0); coming back
 * undoes this and rounds, and the corner and snap helpers build on these two conversions. The
 * Iterate methods only record a size, an order and an argument in a GridPositions; its iterators
 * compute each position from a running index through PositionAt, so no list of cells is built.
 */
#include "game/grid/GridDescription.h"

#include <algorithm>
#include <cmath>

namespace Tavro::Grid {

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;

namespace {

// Clockwise from the left with y pointing up. The order of the entries is the order in which
// callers receive the neighbours.
constexpr std::array<Vector2Int, 4> kNeighbors{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
constexpr std::array<Vector2Int, 8> kNeighborsAll{{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1},
                                                   {-1, -1}}};

// Ties go to the even neighbour; the value is widened first so the tie test sees the single-precision result.
int RoundHalfToEven(float v) noexcept { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

// A negative size counts as 0, so begin() equals end() and a loop never reaches PositionAt, which
// for AllCells would divide by size.x. The neighbour orders ignore the size and keep their full
// count even at the border.
int CountOf(Vector2Int size, GridPositions::Order order) noexcept {
    switch (order) {
        case GridPositions::Order::AllCells: return std::max(0, size.x) * std::max(0, size.y);
        case GridPositions::Order::Column: return std::max(0, size.y);
        case GridPositions::Order::Row: return std::max(0, size.x);
        case GridPositions::Order::Neighbors: return static_cast<int>(kNeighbors.size());
        case GridPositions::Order::NeighborsAll: return static_cast<int>(kNeighborsAll.size());
    }
    return 0;
}

}  // namespace

GridPositions::GridPositions(Vector2Int size, Order order, Vector2Int argument) noexcept
    : size_(size), order_(order), argument_(argument), count_(CountOf(size, order)) {}

Vector2Int GridPositions::PositionAt(Vector2Int size, Order order, Vector2Int argument, int index) noexcept {
    switch (order) {
        // The inverse of GridPosToIdx: at width 3, index 5 gives (5 % 3, 5 / 3) = (2, 1), and 2 +
        // 1 * 3 is 5 again.
        case Order::AllCells: return {index % size.x, index / size.x};
        case Order::Column: return {argument.x, index};
        case Order::Row: return {index, argument.y};
        case Order::Neighbors: return argument + kNeighbors[static_cast<std::size_t>(index)];
        case Order::NeighborsAll: return argument + kNeighborsAll[static_cast<std::size_t>(index)];
    }
    return {};
}

Vector2 GridDescription::Size() const noexcept { return Vector2(size) * cellSize; }

// Half a cell in from the grid's lower left edge. With unit cells, 3 columns give 0.5 - 1.5 = -1
// and 4 columns give 0.5 - 2 = -1.5, so an even count puts the origin on a border between cells.
Vector2 GridDescription::BottomLeftGridCenter() const noexcept { return cellSize * 0.5f - Size() * 0.5f; }

Vector2 GridDescription::GridPosToLocalPos(Vector2Int p) const noexcept {
    return cellSize * Vector2(p) + BottomLeftGridCenter();
}

Vector2 GridDescription::GridPosToLocalPos(int x, int y) const noexcept { return GridPosToLocalPos(Vector2Int{x, y}); }

Vector2Int GridDescription::LocalPosToGridPos(Vector2 local) const noexcept {
    // The subtracted term is the centre of cell (0, 0), so whole numbers are cell centres. For 3
    // unit columns, x = 0.5 becomes 1.5 and rounds to 2, while x = -0.5 becomes 0.5 and rounds to
    // 0. Both components of cellSize must be non-zero.
    const Vector2 v = (local - (cellSize * 0.5f - cellSize * Vector2(size) * 0.5f)) / cellSize;
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y)};
}

// Needs a non-zero size.x, since both results divide by it.
Vector2Int GridDescription::IdxToGridX(int idx) const noexcept { return {idx % size.x, idx / size.x}; }

Vector3 GridDescription::SnapLocalPos(Vector3 local) const noexcept {
    const Vector2 centre = GridPosToLocalPos(LocalPosToGridPos({local.x, local.y}));
    return {centre.x, centre.y, 0.0f};
}

Vector2 GridDescription::GetCellTopLeftLocal(Vector2Int p) const noexcept {
    return GridPosToLocalPos(p) + Vector2{-cellSize.x / 2.0f, cellSize.y / 2.0f};
}

Vector2 GridDescription::GetCellTopRightLocal(Vector2Int p) const noexcept {
    return GridPosToLocalPos(p) + Vector2{cellSize.x / 2.0f, cellSize.y / 2.0f};
}

Vector2 GridDescription::GetCellBottomLeftLocal(Vector2Int p) const noexcept {
    return GridPosToLocalPos(p) - cellSize / 2.0f;
}

Vector2 GridDescription::GetCellBottomRightLocal(Vector2Int p) const noexcept {
    return GridPosToLocalPos(p) + Vector2{cellSize.x / 2.0f, -cellSize.y / 2.0f};
}

// n is a fraction of the cell: (0, 0) is the bottom-left corner, (0.5, 0.5) the centre and (1, 1)
// the top-right corner. It is not clamped, so other values can land outside the cell.
Vector2 GridDescription::GetCellNormalizedLocal(Vector2Int p, Vector2 n) const noexcept {
    return GetCellBottomLeftLocal(p) + Vector2{n.x * cellSize.x, n.y * cellSize.y};
}

bool GridDescription::IsCorner(Vector2Int p) const noexcept {
    return IsBottomLeftCorner(p) || IsBottomRightCorner(p) || IsTopLeftCorner(p) || IsTopRightCorner(p);
}

Vector2Int GridDescription::ClampGridPos(Vector2Int p) const noexcept {
    // With size 3, -2 becomes 0 and 7 becomes 2. The result is a cell of the grid only if both
    // sizes are at least 1.
    auto clamp = [](int v, int top) { return v < 0 ? 0 : (v > top ? top : v); };
    return {clamp(p.x, size.x - 1), clamp(p.y, size.y - 1)};
}

// A position is not its own neighbour, and bounds play no part: (-1, 0) counts as a neighbour of
// (0, 0).
bool GridDescription::IsNeighbor(Vector2Int p, Vector2Int q) const noexcept {
    for (Vector2Int n : IterateNeighborPositions(p))
        if (n == q) return true;
    return false;
}

bool GridDescription::IsNeighborAll(Vector2Int p, Vector2Int q) const noexcept {
    for (Vector2Int n : IterateNeighborPositionsAll(p))
        if (n == q) return true;
    return false;
}

GridPositions GridDescription::IterateBottomLeftToTopRight() const noexcept {
    return {size, GridPositions::Order::AllCells, {}};
}

// x is not tested; a column outside the grid still yields size.y positions.
GridPositions GridDescription::IterateColumn(int x) const noexcept {
    return {size, GridPositions::Order::Column, {x, 0}};
}

GridPositions GridDescription::IterateRow(int y) const noexcept { return {size, GridPositions::Order::Row, {0, y}}; }

GridPositions GridDescription::IterateNeighborPositions(Vector2Int p) const noexcept {
    return {size, GridPositions::Order::Neighbors, p};
}

GridPositions GridDescription::IterateNeighborPositionsAll(Vector2Int p) const noexcept {
    return {size, GridPositions::Order::NeighborsAll, p};
}

}  // namespace Tavro::Grid
