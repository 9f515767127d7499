/*
 * Adds up a search node's two costs, with -1 in either one marking the whole sum as unset.
 */
#include "game/grid/Node.h"

#include <cmath>

namespace Game {

Node::Node(float gCost, float hCost, float weight, bool isWalkable, Engine::Vector2Int gridPos) noexcept
    : gridPos(gridPos), gCost(gCost), hCost(hCost), isWalkable(isWalkable), weight(weight) {}

float Node::FCost() const noexcept {
    if (std::fabs(hCost + 1.0f) <= Tolerance || std::fabs(gCost + 1.0f) <= Tolerance) return -1.0f;
    return hCost + gCost;
}

}  // namespace Game
