/*
 * Finds a route by spreading from the start cell, cheapest node first, and then following parent
 * links back from the target. The nodes are a snapshot of the board's walkability, taken by the
 * constructor and replaced on refresh, while bounds are read from the live grid. Queue, closed
 * list and path stack are shared by all searches of one finder, so searches cannot overlap, and a
 * caller that needs a route for longer must copy it before searching again.
 */
#include "game/grid/AStarGrid.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "base/Errors.h"
#include "ecs/World.h"
#include "game/grid/GridComp.h"

namespace Game {

using Engine::Vector2Int;
using Tavro::Grid::GridComp;
using Tavro::Grid::GridDescription;

namespace {

bool Contains(const std::vector<Vector2Int>& list, Vector2Int pos) {
    return std::find(list.begin(), list.end(), pos) != list.end();
}

bool IsWalkableIn(const GridComp& grid, Vector2Int pos) { return grid.IsEmpty(pos); }

bool IsWalkableIgnoreTargetsIn(const GridComp& grid, Vector2Int pos, const std::vector<Vector2Int>& ignore,
                               const std::vector<Vector2Int>& block) {
    if (Contains(block, pos)) return false;
    return grid.IsEmpty(pos) || Contains(ignore, pos);
}

template <class IsWalkableAt>
void MakeNodes(std::vector<AStarGrid::NodePtr>& nodes, Vector2Int size, IsWalkableAt&& isWalkableAt) {
    // Sized to the grid as it is now, so a grid that was re-made at another size cannot index past the array.
    std::size_t count = size.x > 0 && size.y > 0 ? static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y)
                                                 : 0;
    // Drops the finder's hold on all old nodes. A node pointer kept by a caller stays valid but no
    // longer belongs to the grid.
    nodes.assign(count, nullptr);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            nodes[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x)] =
                std::make_shared<Node>(0.0f, 0.0f, 1.0f, isWalkableAt(Vector2Int{x, y}), Vector2Int{x, y});
}

}  // namespace

AStarGrid::AStarGrid(Tavro::Ecs::Entity gridEntity, bool checkTargetGrid, std::vector<Vector2Int> ignoreList,
                     std::vector<Vector2Int> blockList)
    : gridEntity(gridEntity),
      checkTargetGrid(checkTargetGrid),
      ignoreList(std::move(ignoreList)),
      blockList(std::move(blockList)),
      path(std::make_shared<Path>()) {
    // Plain emptiness even when the lists apply: they take effect with the first refresh a search asks for.
    SetNodes();
}

GridComp& AStarGrid::Grid() const { return gridEntity.GetComponent<GridComp>(); }

void AStarGrid::SetNodes() {
    const GridComp& grid = Grid();
    MakeNodes(nodes, grid.Description().size, [&](Vector2Int p) { return IsWalkableIn(grid, p); });
}

void AStarGrid::SetNodesIgnoreTarget(const std::vector<Vector2Int>& ignore, const std::vector<Vector2Int>& block) {
    const GridComp& grid = Grid();
    MakeNodes(nodes, grid.Description().size,
              [&](Vector2Int p) { return IsWalkableIgnoreTargetsIn(grid, p, ignore, block); });
}

bool AStarGrid::IsWalkable(Vector2Int pos) const { return IsWalkableIn(Grid(), pos); }

bool AStarGrid::IsWalkableIgnoreTargets(Vector2Int pos, const std::vector<Vector2Int>& ignore,
                                        const std::vector<Vector2Int>& block) const {
    return IsWalkableIgnoreTargetsIn(Grid(), pos, ignore, block);
}

const AStarGrid::NodePtr& AStarGrid::GetNode(Vector2Int pos) const {
    // Widened to 64 bits before multiplying, so large coordinates cannot overflow. In a grid 5
    // wide, (2, 1) gives 2 + 1 * 5 = 7, while (5, 0) gives 5, the index of (0, 1).
    std::int64_t index = static_cast<std::int64_t>(pos.x) +
                         static_cast<std::int64_t>(pos.y) * static_cast<std::int64_t>(Grid().Description().size.x);
    if (index < 0 || index >= static_cast<std::int64_t>(nodes.size()))
        throw std::out_of_range("Index was outside the bounds of the array.");
    return nodes[static_cast<std::size_t>(index)];
}

AStarGrid::Neighbors AStarGrid::IterateNodeNeighborPositions(const Node& node) const {
    GridDescription description = Grid().Description();
    Neighbors neighbors;
    // The bounds test must come before GetNode, which would otherwise turn a step over the side
    // border into a cell of another row.
    for (Vector2Int p : description.IterateNeighborPositions(node.gridPos))
        if (!description.IsOutOfBounds(p)) neighbors.nodes[neighbors.count++] = GetNode(p);
    return neighbors;
}

void AStarGrid::RefreshNodes() {
    // With checkTargetGrid set, the ignore and block lists have no effect.
    if (checkTargetGrid) SetNodes();
    else SetNodesIgnoreTarget(ignoreList, blockList);
}

std::shared_ptr<AStarGrid::Path> AStarGrid::FindPath(Vector2Int start, Vector2Int target, bool setNodes) {
    if (setNodes) RefreshNodes();
    GridDescription description = Grid().Description();
    if (description.IsOutOfBounds(start) || description.IsOutOfBounds(target)) return nullptr;
    // Passes false because any refresh has already happened; another would replace the two nodes
    // just looked up.
    return FindPath(GetNode(start), GetNode(target), false);
}

bool AStarGrid::IsInOpenList(const NodePtr& node) {
    // Compares pointers, which works because the grid holds one node per cell. The scan is linear,
    // so each test costs more as the frontier grows.
    for (const auto& item : openList.UnorderedItems())
        if (item.Element == node) return true;
    return false;
}

bool AStarGrid::IsInClosedList(const NodePtr& node) const {
    return std::find(closedList.begin(), closedList.end(), node) != closedList.end();
}

std::shared_ptr<AStarGrid::Path> AStarGrid::FindPath(const NodePtr& startNode, const NodePtr& targetNode,
                                                     bool setNodes) {
    if (!startNode || !targetNode) throw NullReferenceError("AStarGrid::FindPath needs a start and a target node");
    // Held here: a refresh may drop the array's last reference to the caller's nodes.
    NodePtr start = startNode;
    NodePtr target = targetNode;
    if (setNodes) RefreshNodes();
    // The start's own walkability is not tested, so a search may begin on an occupied cell.
    if (start->gridPos == target->gridPos || !target->isWalkable) return nullptr;

    while (!path->empty()) path->pop();
    closedList.clear();
    openList.Clear();
    openList.Enqueue(start, start->FCost());

    // Only the node just closed can be the first at the target, so this flag stands for a scan of the closed list.
    bool targetClosed = false;
    while (openList.Count() > 0) {
        if (targetClosed) break;
        NodePtr current = openList.Dequeue();
        // The loop ends before another node is closed once the target is, so the target is then
        // the last entry; the walk back relies on this.
        closedList.push_back(current);
        // Compared by position, not by pointer: after a refresh the grid's node for the target
        // cell is a different object from the one held here.
        targetClosed = current->gridPos == target->gridPos;

        for (const NodePtr& neighbor : IterateNodeNeighborPositions(*current)) {
            // List membership alone decides whether a node was visited, so costs and parents left
            // by an earlier search do no harm; they are overwritten when the node is first
            // reached.
            if (IsInClosedList(neighbor) || !neighbor->isWalkable || IsInOpenList(neighbor)) continue;
            // A node already in the queue keeps its first parent and cost.
            neighbor->parentNode = current;
            // Counts side steps to the target, ignoring obstacles: from (1, 1) to (4, 3) it is 3 +
            // 2 = 5. At the fresh nodes' weight of 1 per step this never exceeds the real cost.
            neighbor->hCost = static_cast<float>(std::abs(neighbor->gridPos.x - target->gridPos.x) +
                                                 std::abs(neighbor->gridPos.y - target->gridPos.y));
            // Both costs must be set before the node is queued, since its priority is taken at
            // that moment.
            neighbor->gCost = neighbor->weight + current->gCost;
            openList.Enqueue(neighbor, neighbor->FCost());
        }
    }
    // The queue ran dry without reaching the target. The shared stack has already been emptied by
    // then, including for holders of an earlier result.
    if (!targetClosed) return nullptr;

    // Every node closed after the start got its parent in this search from an earlier closed node, so the walk
    // ends at the start.
    NodePtr node = closedList.back();
    // Pushes from the target backward so that popping runs forward: for (0, 0), (1, 0), (1, 1) it
    // pushes (1, 1), then (1, 0), and the start is left out.
    while (node && node != start) {
        path->push(node->gridPos);
        node = node->parentNode.lock();
    }
    return path;
}

}  // namespace Game
