#pragma once
// AStarGrid: A* search over the four side neighbours of a grid entity's cells.

#include <array>
#include <cstddef>
#include <memory>
#include <stack>
#include <vector>

#include "core/PriorityQueue.h"
#include "ecs/Entity.h"
#include "engine/math/Vector2Int.h"
#include "game/grid/Node.h"

namespace Tavro::Grid {
struct GridComp;
}  // namespace Tavro::Grid

namespace Game {

/// Finds paths between cells of the GridComp of `gridEntity`. A cell can be entered when it is empty; with
/// `checkTargetGrid` false, cells of `ignoreList` count as free even when occupied and cells of `blockList` never
/// count as free.
///
/// The grid is read anew from the entity at every use: the entity must carry a GridComp while the finder is used
/// (NullReferenceError otherwise). Nodes are kept between searches and refreshed only by SetNodes (or a search
/// asked to refresh), so walkability follows the board only as of the last refresh, and costs and parents of an
/// earlier search stay on nodes until a later search reaches them again.
///
/// Not copyable: the open queue, the closed list and the path stack are reused by every search.
class AStarGrid {
public:
    using Path = std::stack<Engine::Vector2Int>;
    using NodePtr = std::shared_ptr<Node>;

    /// The in-grid side neighbours of a node, in the order left, up, right, down.
    struct Neighbors {
        std::array<NodePtr, 4> nodes;
        std::size_t count = 0;
        [[nodiscard]] auto begin() const noexcept { return nodes.begin(); }
        [[nodiscard]] auto end() const noexcept { return nodes.begin() + static_cast<std::ptrdiff_t>(count); }
    };

    /// Makes one node per cell of the grid and refreshes them. Throws NullReferenceError when `gridEntity` has no
    /// live world or no GridComp.
    AStarGrid(Tavro::Ecs::Entity gridEntity, bool checkTargetGrid, std::vector<Engine::Vector2Int> ignoreList = {},
              std::vector<Engine::Vector2Int> blockList = {});
    AStarGrid(const AStarGrid&) = delete;
    AStarGrid& operator=(const AStarGrid&) = delete;

    /// Replaces every node by a fresh one (costs 0, weight 1, no parent) whose walkability is IsWalkable. The node
    /// array follows the grid's current size.
    void SetNodes();
    /// The same with IsWalkableIgnoreTargets over the given lists.
    void SetNodesIgnoreTarget(const std::vector<Engine::Vector2Int>& ignore,
                              const std::vector<Engine::Vector2Int>& block);

    /// The cell is empty.
    [[nodiscard]] bool IsWalkable(Engine::Vector2Int pos) const;
    /// False when `block` holds pos; else true when the cell is empty; else whether `ignore` holds pos.
    [[nodiscard]] bool IsWalkableIgnoreTargets(Engine::Vector2Int pos, const std::vector<Engine::Vector2Int>& ignore,
                                               const std::vector<Engine::Vector2Int>& block) const;

    /// The node at flat index pos.x + pos.y * size.x. Positions outside the grid are not refused (at the border
    /// they reach a node of another row); an index outside the node array throws std::out_of_range.
    [[nodiscard]] const NodePtr& GetNode(Engine::Vector2Int pos) const;
    /// The nodes of the side neighbours of node.gridPos that lie inside the grid, left, up, right, down.
    [[nodiscard]] Neighbors IterateNodeNeighborPositions(const Node& node) const;

    /// Refreshes the nodes first when `setNodes`. Null when start or target lies outside the grid; otherwise the
    /// search between their nodes.
    [[nodiscard]] std::shared_ptr<Path> FindPath(Engine::Vector2Int start, Engine::Vector2Int target, bool setNodes);
    /// Refreshes the nodes first when `setNodes` (the given nodes are then no longer the grid's; the search still
    /// starts from and stops at their positions). Null when the two share a position, the target node is not
    /// walkable or the target cannot be reached. Otherwise `path`: popping it yields the cells after the start up
    /// to the target. It is the same stack every time, cleared by the next search that gets past those first
    /// tests. A null node throws NullReferenceError.
    [[nodiscard]] std::shared_ptr<Path> FindPath(const NodePtr& startNode, const NodePtr& targetNode, bool setNodes);

    Tavro::Ecs::Entity gridEntity;
    bool checkTargetGrid = false;
    std::vector<Engine::Vector2Int> ignoreList;
    std::vector<Engine::Vector2Int> blockList;
    std::shared_ptr<Path> path;
    Tavro::Core::PriorityQueue<NodePtr, float> openList;
    /// Expanded nodes in expansion order.
    std::vector<NodePtr> closedList;
    /// One node per cell, flat index x + y * size.x.
    std::vector<NodePtr> nodes;

private:
    [[nodiscard]] Tavro::Grid::GridComp& Grid() const;
    void RefreshNodes();
    [[nodiscard]] bool IsInOpenList(const NodePtr& node);
    [[nodiscard]] bool IsInClosedList(const NodePtr& node) const;
};

}  // namespace Game
