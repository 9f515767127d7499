/*
 * Moves the items of each grid one step per frame and reports whether the grid has come to rest.
 * The board holds items at the cells they are in now, while the mirror, cleared at the start of a
 * pass, holds the blocks and the cells that items are heading for. The walk starts at the side
 * items fall toward, so an item searches cells whose claims are already made. For each item or
 * linked group, Fall takes it off the board, finds and reserves a target in the mirror, moves the
 * transforms and writes it back to the board.
 */
#include "game/GridFallSystem.h"

#include <algorithm>
#include <cmath>

#include "bridge/TransformComp.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/math/Math.h"
#include "game/GridFallComponents.h"
#include "game/LevelState.h"

namespace Game {

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;
using Tavro::Grid::GridFallConnectionComp;
using Tavro::Grid::GridFallGapComp;
using Tavro::Grid::GridFallStatusComp;

namespace {

Vector3 PositionOf(Entity e) { return e.GetComponent<TransformComp>().transform->position(); }

// Unlike the engine's, a negative allowance moves away from b: an item closer than one cell backs off.
Vector3 MoveTowards(Vector3 a, Vector3 b, float maxDelta) {
    const Vector3 diff = b - a;
    const float sq = diff.SqrMagnitude();
    // At zero distance there is no direction to divide by, so b is returned for either sign of
    // maxDelta. From 0 toward 0.9, an allowance of -0.1 gives -0.1 and one of 2 gives 0.9.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return b;
    return a + diff / std::sqrt(sq) * maxDelta;
}

bool IsGap(Entity e) { return e.IsAlive() && e.HasComponent<GridFallGapComp>(); }

// A member after the first, shifted like the pivot, meets the grid's edge or a live entry that is not a gap.
bool AnyMemberBlocked(const GridComp& board, const GridFallStatusComp& mirror, const std::vector<Entity>& members,
                      Vector2Int pivotMovement) {
    const Tavro::Grid::GridDescription description = mirror.Description();
    for (std::size_t i = 1; i < members.size(); ++i) {
        const Vector2Int c = board.WorldPosToGridPos(PositionOf(members[i])) - pivotMovement;
        if (description.IsOutOfBounds(c)) return true;
        const Entity m = mirror.GetCell(c);
        if (m.IsAlive() && !m.HasComponent<GridFallGapComp>()) return true;
    }
    return false;
}

}  // namespace

// Turns a running index into a cell by division and remainder. In a 3 by 2 grid, index 4 is (1, 0)
// from the top left by rows and (2, 0) from the bottom left by columns. The floor of 1 keeps the
// divisions defined for an empty size.
Vector2Int GridWalk::Iterator::operator*() const noexcept {
    const int w = std::max(size_.x, 1);
    const int h = std::max(size_.y, 1);
    switch (order_) {
        case Order::TopLeftToBottomRight: return {index_ % w, size_.y - 1 - index_ / w};
        case Order::LeftBottomToTopRight: return {index_ / h, index_ % h};
        case Order::RightTopToBottomLeft: return {size_.x - 1 - index_ / h, size_.y - 1 - index_ % h};
        case Order::BottomLeftToTopRight: break;
    }
    return {index_ % w, index_ / w};
}

GridWalk::GridWalk(Vector2Int size, Order order) noexcept
    : size_(size), order_(order), count_(size.x > 0 && size.y > 0 ? size.x * size.y : 0) {}

void GridFallSystem::Awake() {
    Q().For([](GridComp& board, GridFallStatusComp& mirror) {
        // InitializeCells sizes its new container from the mirror's own Description(), so one with
        // the board's size has to be in place first.
        mirror.gridContainer = std::make_shared<Tavro::Grid::GridContainer<Entity>>(board.Description());
        mirror.InitializeCells();
    });
}

void GridFallSystem::Update() {
    const auto levelState = GetInjection<LevelState>();
    Q().For([&](GridComp& board, GridFallStatusComp& mirror) {
        const bool finished = Fall(board, mirror, {0, 1});
        mirror.isFallingFinished = finished;
        if (!levelState) return;
        // Compares with the previous pass, so it must come before the flag is overwritten.
        // Finished then moving marks a start; moving then moving does not, except on the very
        // first pass.
        if (!finished && (levelState->gridFallFinished || !anyPassRun_)) levelState->isFallingStartedThisFrame = true;
        levelState->gridFallFinished = finished;
        anyPassRun_ = true;
    });
    // Fall skips a group whose mark is still set, so without this reset linked items would stand
    // still after their first pass.
    Q().For([](GridFallConnectionComp& connection) { connection.visited = false; });
}

bool GridFallSystem::Fall(GridComp& board, GridFallStatusComp& mirror, Vector2Int direction) {
    const Tavro::Grid::GridDescription description = board.Description();
    GridWalk walk{description.size, GridWalk::Order::BottomLeftToTopRight};
    if (direction == Vector2Int{0, 1}) walk = IterateTopLeftToBottomRight(description);
    else if (direction == Vector2Int{-1, 0}) walk = IterateLeftBottomToTopRight(description);
    else if (direction == Vector2Int{1, 0}) walk = IterateRightTopToBottomLeft(description);
    else if (direction != Vector2Int{0, -1}) Engine::Log::Error("Invalid direction");
    const float cellLen = direction.x == 0 ? description.cellSize.y : description.cellSize.x;
    const float halfCell = cellLen * 0.5f;

    for (Vector2Int p : mirror.Description().IterateBottomLeftToTopRight()) mirror.SetEmpty(p);

    bool finished = true;
    const float dt = Engine::Time::Delta();
    for (const Vector2Int pos : walk) {
        if (board.IsEmpty(pos)) continue;
        const Entity occupant = board.GetCell(pos);
        if (!occupant.IsAlive() || !occupant.HasComponent<GridFallComp>()) {
            mirror.SetCell(occupant, pos);
            continue;
        }
        Entity pivot = occupant;
        if (occupant.HasComponent<GridFallGapComp>()) {
            mirror.SetCell(occupant, pos);
            // The gap keeps the cell and refers to the item passing through it, which is moved in
            // its place.
            pivot = occupant.GetComponent<GridFallGapComp>().fallEntity;
            if (!pivot.IsAlive()) continue;
        }
        const float speed = pivot.GetComponent<GridFallComp>().speed;

        fallingEntities.clear();
        fallingEntities.push_back(pivot);
        if (pivot.HasComponent<GridFallConnectionComp>()) {
            const auto& linked = pivot.GetComponent<GridFallConnectionComp>().gridFallConnectedEntities;
            fallingEntities.insert(fallingEntities.end(), linked.begin(), linked.end());
        }
        bool skip = false;
        for (const Entity member : fallingEntities) {
            if (!member.HasComponent<GridFallConnectionComp>()) continue;
            auto& connection = member.GetComponent<GridFallConnectionComp>();
            // The walk can meet a linked group at each member's cell; the first meeting moves the
            // whole group and later ones stop here.
            if (connection.visited) {
                skip = true;
                break;
            }
            connection.visited = true;
        }
        if (skip) continue;

        // At dt 0.02 and speed 10 the step is 0.2; a long frame of 0.5 would give 5 and is cut to
        // one cell.
        const float step = std::min(dt * speed, cellLen);

        // The whole group leaves the board before anything is written back. Otherwise
        // GetBelowEntity could return one of the pivot's own members as the item ahead, and
        // clearing one member's old cell could wipe another's new one.
        for (const Entity member : fallingEntities) {
            const Vector2Int cell = board.WorldPosToGridPos(PositionOf(member));
            const Entity cellOccupant = board.GetCell(cell);
            if (IsGap(cellOccupant)) {
                auto& gap = cellOccupant.GetComponent<GridFallGapComp>();
                if (gap.fallEntity.IsAlive()) gap.fallEntity = Entity::Null;
            } else {
                board.SetEmpty(cell);
            }
        }

        const Vector2Int target = GetBottomValidGridPos(board, mirror, pos, direction, fallingEntities);
        const bool moved = target != pos;
        if (moved) {
            mirror.SetCell(pivot, target);
            // For pos (2, 3) and target (2, 5) the movement is (0, -2), and subtracting it takes a
            // member at (3, 3) to (3, 5).
            SetAllChildrenPlace(board, mirror, fallingEntities, pos - target);
        } else {
            // A resting item must claim its cell as well, or an item walked later could choose it
            // as a target.
            mirror.SetCell(pivot, pos);
            SetAllChildrenPlace(board, mirror, fallingEntities, {0, 0});
        }

        // The item ahead of the pivot's current cell, not of its target: it may still be on its way.
        const Entity ahead = GetBelowEntity(board, pos + direction);
        const Vector3 pivotPos = PositionOf(pivot);
        Vector3 newPos = MoveTowards(pivotPos, board.GridPosToWorldPos(target), step);
        if (moved && ahead.IsAlive() && ahead.HasComponent<TransformComp>()) {
            const Vector3 aheadPos = PositionOf(ahead);
            // Keeps one cell between the two. At cell length 1 and step 0.5, a distance of 1.3
            // allows 0.3, and a distance of 0.9 allows -0.1, which moves the pivot back.
            newPos = MoveTowards(pivotPos, aheadPos, std::min(Vector3::Distance(pivotPos, aheadPos) - cellLen, step));
        }

        // Never rest exactly on a cell border, where the owning cell would hang on the rounding tie.
        const Vector3 snapped = board.SnapWorldPos(newPos);
        const float d = Vector3::Distance(newPos, snapped);
        if (Engine::Math::Approximately(d, halfCell)) {
            const Vector3 u = d > 1e-5f ? (newPos - snapped) / d : Vector3{};
            newPos += u * 0.001f;
        }

        // One offset, taken from the pivot, is applied to every member, which keeps the group's
        // shape.
        const Vector3 offset = newPos - PositionOf(pivot);
        for (const Entity member : fallingEntities) {
            const Vector3 p = PositionOf(member);
            const Vector3 moved2 = p + offset;
            const float sq = (moved2 - p).SqrMagnitude();
            const bool settled = sq <= 1e-4f;
            finished = finished && settled;
            // isFalling still holds the last pass's state here, so the marker is added only on the
            // change from falling to settled.
            if (settled && member.GetComponent<GridFallComp>().isFalling) member.AddComponent(FallFinishedComp{});
            // Re-read: an immediate addition moves the entity's storage.
            member.GetComponent<GridFallComp>().isFalling = !settled;
            member.GetComponent<TransformComp>().transform->SetPosition(moved2);

            // The board follows the real position, which can lag several cells behind the target
            // reserved in the mirror.
            const Vector2Int cell = board.WorldPosToGridPos(moved2);
            const Entity cellOccupant = board.GetCell(cell);
            if (IsGap(cellOccupant)) cellOccupant.GetComponent<GridFallGapComp>().fallEntity = member;
            else board.SetCell(member, cell);
        }
    }
    return finished;
}

Vector2Int GridFallSystem::GetBottomValidGridPos(const GridComp& board, const GridFallStatusComp& mirror,
                                                 Vector2Int start, Vector2Int direction,
                                                 const std::vector<Entity>& members) {
    Vector2Int result = start;
    if (direction == Vector2Int{0, 0}) return result;
    const Tavro::Grid::GridDescription description = mirror.Description();
    for (Vector2Int p = start + direction; !description.IsOutOfBounds(p); p = p + direction) {
        const Entity m = mirror.GetCell(p);
        const bool alive = m.IsAlive();
        // A gap is alive, so it cannot become the result, yet the search goes on behind it:
        // falling up from row 3 with a gap at row 4 and row 5 free, a single item gets row 5.
        if (!alive && CanAllChildrenPlace(board, mirror, members, start - p)) result = p;
        if (alive && !m.HasComponent<GridFallGapComp>()) break;
        // A member must not pass through a block either: it would overwrite the block's cell on the board.
        if (AnyMemberBlocked(board, mirror, members, start - p)) break;
    }
    return result;
}

bool GridFallSystem::CanAllChildrenPlace(const GridComp& board, const GridFallStatusComp& mirror,
                                         const std::vector<Entity>& members, Vector2Int pivotMovement) {
    const Tavro::Grid::GridDescription description = mirror.Description();
    for (std::size_t i = 1; i < members.size(); ++i) {
        const Vector2Int c = board.WorldPosToGridPos(PositionOf(members[i])) - pivotMovement;
        if (description.IsOutOfBounds(c) || !mirror.IsEmpty(c)) return false;
    }
    return true;
}

void GridFallSystem::SetAllChildrenPlace(const GridComp& board, GridFallStatusComp& mirror,
                                         const std::vector<Entity>& members, Vector2Int pivotMovement) {
    // There is no bounds test, so the movement must be zero or one that GetBottomValidGridPos has
    // accepted.
    for (std::size_t i = 1; i < members.size(); ++i)
        mirror.SetCell(members[i], board.WorldPosToGridPos(PositionOf(members[i])) - pivotMovement);
}

Entity GridFallSystem::GetBelowEntity(const GridComp& board, Vector2Int cell) const {
    if (board.Description().IsOutOfBounds(cell)) return Entity::Null;
    const Entity occupant = board.GetCell(cell);
    if (!occupant.IsAlive()) return Entity::Null;
    if (occupant.HasComponent<GridFallGapComp>()) return occupant.GetComponent<GridFallGapComp>().fallEntity;
    return occupant;
}

bool GridFallSystem::CanPivotFall(const GridComp& board, const GridFallStatusComp& mirror, Vector2Int start,
                                  Vector2Int direction, const std::vector<Entity>& members, Vector2Int& target) {
    target = GetBottomValidGridPos(board, mirror, start, direction, members);
    return target != start;
}

}  // namespace Game
