#pragma once
// Node: one cell of a grid path search, with its costs and its predecessor.

#include <memory>

#include "engine/math/Vector2Int.h"

namespace Game {

/// A cell as the path finder sees it. Shared by reference (std::shared_ptr): the finder's node array, its open
/// queue and closed list and any caller that asked for a node hold the same object, and a search writes its costs
/// and parent into it.
class Node {
public:
    /// Costs within this distance of -1 count as unset.
    static constexpr float Tolerance = 1e-4f;

    Node() = default;
    Node(float gCost, float hCost, float weight, bool isWalkable, Engine::Vector2Int gridPos) noexcept;

    Engine::Vector2Int gridPos;
    /// Cost from the start along the parent chain.
    float gCost = 0.0f;
    /// Manhattan distance to the target of the search that last reached this node.
    float hCost = 0.0f;
    /// Predecessor on the path; empty for a fresh node. Weak, because searches that reuse their nodes can leave
    /// two nodes pointing at each other; a parent that was replaced by a node refresh and that nobody else holds
    /// reads as empty.
    std::weak_ptr<Node> parentNode;
    bool isWalkable = false;
    /// Cost of entering the cell.
    float weight = 0.0f;

    /// hCost + gCost, or -1 when either cost is unset (within Tolerance of -1).
    [[nodiscard]] float FCost() const noexcept;
};

}  // namespace Game
