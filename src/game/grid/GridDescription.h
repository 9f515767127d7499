#pragma once
// GridDescription: the geometry of a grid of cells lying in the local XY plane of a transform, centred on its
// origin, and the position sequences over its cells.

#include <array>
#include <cstddef>
#include <iterator>

#include "engine/Reflect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Tavro::Grid {

class GridDescription;

/// A lazy sequence of grid positions. It holds a copy of the description and of its argument, so later changes of
/// the grid do not affect it; every begin() starts again from the first position. Positions outside the grid are
/// yielded as they are (the neighbour orders at the border): callers test IsOutOfBounds.
class GridPositions {
public:
    enum class Order { AllCells, Column, Row, Neighbors, NeighborsAll };

    /// Carries its own copy of the sequence, so it stays valid when the sequence object is gone.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Engine::Vector2Int;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Engine::Vector2Int;

        Iterator() = default;
        Iterator(Engine::Vector2Int size, Order order, Engine::Vector2Int argument, int index) noexcept
            : size_(size), order_(order), argument_(argument), index_(index) {}
        [[nodiscard]] Engine::Vector2Int operator*() const noexcept {
            return PositionAt(size_, order_, argument_, index_);
        }
        Iterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        Iterator operator++(int) noexcept {
            Iterator before = *this;
            ++index_;
            return before;
        }
        [[nodiscard]] bool operator==(const Iterator& other) const noexcept { return index_ == other.index_; }

    private:
        Engine::Vector2Int size_;
        Order order_ = Order::AllCells;
        Engine::Vector2Int argument_;
        int index_ = 0;
    };

    GridPositions(Engine::Vector2Int size, Order order, Engine::Vector2Int argument) noexcept;

    [[nodiscard]] Iterator begin() const noexcept { return {size_, order_, argument_, 0}; }
    [[nodiscard]] Iterator end() const noexcept { return {size_, order_, argument_, count_}; }
    [[nodiscard]] int Count() const noexcept { return count_; }
    /// Position `index` (0 <= index < Count()) of the sequence `order` over a grid of `size`.
    [[nodiscard]] static Engine::Vector2Int PositionAt(Engine::Vector2Int size, Order order,
                                                       Engine::Vector2Int argument, int index) noexcept;

private:
    Engine::Vector2Int size_;
    Order order_;
    Engine::Vector2Int argument_;
    int count_ = 0;
};

/// Cell counts and cell size of a grid. All conversions are component-wise in single precision; none tests bounds
/// unless its name says so. The grid is centred on the local origin: for 3 columns of width 1 the column centres
/// are at x = -1, 0, 1. Flat index of (x, y) is x + y * size.x.
class GridDescription {
public:
    /// Columns (x) and rows (y).
    Engine::Vector2Int size;
    /// Width (x) and height (y) of one cell in local units.
    Engine::Vector2 cellSize;

    [[nodiscard]] Engine::Vector2 Size() const noexcept;
    /// Local centre of cell (0, 0).
    [[nodiscard]] Engine::Vector2 BottomLeftGridCenter() const noexcept;
    [[nodiscard]] Engine::Vector2 GridPosToLocalPos(Engine::Vector2Int p) const noexcept;
    [[nodiscard]] Engine::Vector2 GridPosToLocalPos(int x, int y) const noexcept;
    /// The nearest cell, rounding half to even on each axis (a point on a border belongs to the even cell); may
    /// lie outside the grid.
    [[nodiscard]] Engine::Vector2Int LocalPosToGridPos(Engine::Vector2 local) const noexcept;
    [[nodiscard]] int GridPosToIdx(Engine::Vector2Int p) const noexcept { return GridPosToIdx(p.x, p.y); }
    [[nodiscard]] int GridPosToIdx(int x, int y) const noexcept { return x + y * size.x; }
    /// (idx mod size.x, idx div size.x).
    [[nodiscard]] Engine::Vector2Int IdxToGridX(int idx) const noexcept;
    /// The centre of the nearest cell with z = 0; the local z is dropped.
    [[nodiscard]] Engine::Vector3 SnapLocalPos(Engine::Vector3 local) const noexcept;

    [[nodiscard]] Engine::Vector2 GetCellTopLeftLocal(Engine::Vector2Int p) const noexcept;
    [[nodiscard]] Engine::Vector2 GetCellTopRightLocal(Engine::Vector2Int p) const noexcept;
    [[nodiscard]] Engine::Vector2 GetCellBottomLeftLocal(Engine::Vector2Int p) const noexcept;
    [[nodiscard]] Engine::Vector2 GetCellBottomRightLocal(Engine::Vector2Int p) const noexcept;
    /// Bottom-left corner + (n.x * cellSize.x, n.y * cellSize.y).
    [[nodiscard]] Engine::Vector2 GetCellNormalizedLocal(Engine::Vector2Int p, Engine::Vector2 n) const noexcept;

    [[nodiscard]] Engine::Vector2Int BottomLeftGridPos() const noexcept { return {0, 0}; }
    [[nodiscard]] Engine::Vector2Int BottomRightGridPos() const noexcept { return {size.x - 1, 0}; }
    [[nodiscard]] Engine::Vector2Int TopLeftGridPos() const noexcept { return {0, size.y - 1}; }
    [[nodiscard]] Engine::Vector2Int TopRightGridPos() const noexcept { return {size.x - 1, size.y - 1}; }
    [[nodiscard]] bool IsBottomLeftCorner(Engine::Vector2Int p) const noexcept { return p == BottomLeftGridPos(); }
    [[nodiscard]] bool IsBottomRightCorner(Engine::Vector2Int p) const noexcept { return p == BottomRightGridPos(); }
    [[nodiscard]] bool IsTopLeftCorner(Engine::Vector2Int p) const noexcept { return p == TopLeftGridPos(); }
    [[nodiscard]] bool IsTopRightCorner(Engine::Vector2Int p) const noexcept { return p == TopRightGridPos(); }
    [[nodiscard]] bool IsCorner(Engine::Vector2Int p) const noexcept;

    [[nodiscard]] bool IsOutOfBounds(Engine::Vector2Int p) const noexcept { return IsOutOfBounds(p.x, p.y); }
    [[nodiscard]] bool IsOutOfBounds(int x, int y) const noexcept {
        return x < 0 || y < 0 || x >= size.x || y >= size.y;
    }
    /// x clamped to [0, size.x - 1], y to [0, size.y - 1].
    [[nodiscard]] Engine::Vector2Int ClampGridPos(Engine::Vector2Int p) const noexcept;
    /// q is one of the four positions of IterateNeighborPositions(p).
    [[nodiscard]] bool IsNeighbor(Engine::Vector2Int p, Engine::Vector2Int q) const noexcept;
    /// q is one of the eight positions of IterateNeighborPositionsAll(p).
    [[nodiscard]] bool IsNeighborAll(Engine::Vector2Int p, Engine::Vector2Int q) const noexcept;

    /// Every cell: rows 0 .. size.y - 1, within a row x = 0 .. size.x - 1.
    [[nodiscard]] GridPositions IterateBottomLeftToTopRight() const noexcept;
    /// (x, 0) .. (x, size.y - 1).
    [[nodiscard]] GridPositions IterateColumn(int x) const noexcept;
    /// (0, y) .. (size.x - 1, y).
    [[nodiscard]] GridPositions IterateRow(int y) const noexcept;
    /// Left, up, right, down of p.
    [[nodiscard]] GridPositions IterateNeighborPositions(Engine::Vector2Int p) const noexcept;
    /// Left, up-left, up, up-right, right, down-right, down, down-left of p.
    [[nodiscard]] GridPositions IterateNeighborPositionsAll(Engine::Vector2Int p) const noexcept;

    ENGINE_REFLECT(GridDescription, size, cellSize)
};

}  // namespace Tavro::Grid
