#pragma once
// GridFallSystem: every frame each falling item moves toward the farthest free cell in the fall direction, at most
// one cell per frame, until nothing moves.

#include <vector>

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/math/Vector2Int.h"
#include "game/GridFallStatusComp.h"
#include "game/grid/GridComp.h"

namespace Game {

/// A walk over every cell of a grid in one of the fall's orders; a lazy range that allocates nothing.
class GridWalk {
public:
    enum class Order { TopLeftToBottomRight, LeftBottomToTopRight, RightTopToBottomLeft, BottomLeftToTopRight };

    class Iterator {
    public:
        Iterator(Engine::Vector2Int size, Order order, int index) noexcept : size_(size), order_(order), index_(index) {}
        [[nodiscard]] Engine::Vector2Int operator*() const noexcept;
        Iterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        [[nodiscard]] bool operator==(const Iterator& other) const noexcept { return index_ == other.index_; }

    private:
        Engine::Vector2Int size_;
        Order order_;
        int index_;
    };

    GridWalk(Engine::Vector2Int size, Order order) noexcept;
    [[nodiscard]] Iterator begin() const noexcept { return {size_, order_, 0}; }
    [[nodiscard]] Iterator end() const noexcept { return {size_, order_, count_}; }

private:
    Engine::Vector2Int size_;
    Order order_;
    int count_;
};

class GridFallSystem : public Tavro::Ecs::SystemBase {
public:
    /// Sizes every mirror to its board and clears it. Start step.
    void Awake();
    /// One pass per grid with direction up, then the level state's fall flags, then the group marks cleared.
    /// The first moving pass of a level counts as a fall start, so a board that is not at rest when the level
    /// begins is labelled like any other fall.
    void Update();

    /// One pass; true when no item moved more than 0.01 units. A direction other than the four axes logs
    /// "Invalid direction" and walks rows upward; a zero direction moves nothing.
    bool Fall(Tavro::Grid::GridComp& board, Tavro::Grid::GridFallStatusComp& mirror, Engine::Vector2Int direction);
    /// The farthest cell from `start` along `direction` before the first live mirror entry that is not a gap (in
    /// the pivot's path or in any member's), where every member fits; `start` when none.
    [[nodiscard]] Engine::Vector2Int GetBottomValidGridPos(const Tavro::Grid::GridComp& board,
                                                           const Tavro::Grid::GridFallStatusComp& mirror,
                                                           Engine::Vector2Int start, Engine::Vector2Int direction,
                                                           const std::vector<Tavro::Ecs::Entity>& members);
    /// The members after the first fit into free mirror cells when shifted by -pivotMovement
    /// (pivotMovement = start - candidate).
    [[nodiscard]] bool CanAllChildrenPlace(const Tavro::Grid::GridComp& board,
                                           const Tavro::Grid::GridFallStatusComp& mirror,
                                           const std::vector<Tavro::Ecs::Entity>& members,
                                           Engine::Vector2Int pivotMovement);
    /// Reserves the members after the first at the cells CanAllChildrenPlace tests, without tests.
    void SetAllChildrenPlace(const Tavro::Grid::GridComp& board, Tavro::Grid::GridFallStatusComp& mirror,
                             const std::vector<Tavro::Ecs::Entity>& members, Engine::Vector2Int pivotMovement);
    /// The item at `cell`: Entity::Null outside the board or for a dead occupant, a gap's passing item, else the
    /// occupant.
    [[nodiscard]] Tavro::Ecs::Entity GetBelowEntity(const Tavro::Grid::GridComp& board, Engine::Vector2Int cell) const;
    /// target = GetBottomValidGridPos(..); true when it differs from start.
    bool CanPivotFall(const Tavro::Grid::GridComp& board, const Tavro::Grid::GridFallStatusComp& mirror,
                      Engine::Vector2Int start, Engine::Vector2Int direction,
                      const std::vector<Tavro::Ecs::Entity>& members, Engine::Vector2Int& target);

    [[nodiscard]] static GridWalk IterateTopLeftToBottomRight(const Tavro::Grid::GridDescription& d) noexcept {
        return {d.size, GridWalk::Order::TopLeftToBottomRight};
    }
    [[nodiscard]] static GridWalk IterateLeftBottomToTopRight(const Tavro::Grid::GridDescription& d) noexcept {
        return {d.size, GridWalk::Order::LeftBottomToTopRight};
    }
    [[nodiscard]] static GridWalk IterateRightTopToBottomLeft(const Tavro::Grid::GridDescription& d) noexcept {
        return {d.size, GridWalk::Order::RightTopToBottomLeft};
    }

    /// The member list of the group being moved, reused for every group.
    std::vector<Tavro::Ecs::Entity> fallingEntities;

private:
    bool anyPassRun_ = false;
};

}  // namespace Game
