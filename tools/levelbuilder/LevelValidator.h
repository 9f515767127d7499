#pragma once
// The rules a level description must keep before it is built.

#include <string>
#include <vector>

#include "levelbuilder/LevelDescription.h"

namespace LevelBuilder {

/// Every broken rule of `level`, each as "<file>: <rule>: <detail>"; empty when the level can be built. Rules:
/// "board shape", "unknown colour", "board not settled" (a cube with a free cell farther from the hook, before the
/// next occupant that is not a gap cell), "play window leaves the grid" (rows E - 1 .. M + 2 at the start),
/// "cubes beyond the far row" (without a finish line farther out in their column), "objective count" (below 1 or
/// above the cubes of the card's colours), "negative moveCount", "game setting" (an unknown name, an easing outside
/// 0 .. 22, an inputSpeed of 0 or below, a negative delay).
[[nodiscard]] std::vector<std::string> Validate(const LevelDescription& level, const Palette& palette);

}  // namespace LevelBuilder
