#pragma once
// Whether a level's board is at rest: the moment a scripted tap is given and the board is dumped.

#include <string>

#include "ecs/World.h"

namespace Play {

/// One frame's verdict. `reason` names the first condition that failed ("state Start", "hook travelling",
/// "cubes falling", "blast pending", "fire request pending", "win pending"); empty when at rest.
struct RestCheck {
    bool atRest = false;
    std::string reason;
};

/// At rest: the level state is Game, the hook carries no fire request, `MoveHookComp` or `TweenComp`, the grid's
/// fall has finished, no blasted cube waits for its cell (`DestroyNotFinishedComp`) and some objective is still to
/// collect (with every one at 0 the win is on its way; a level without objectives is not held). A world without
/// the level state or the grid is not at rest. Callers that tap want this to hold on consecutive frames (see HeadlessPlayer).
[[nodiscard]] RestCheck CheckBoardRest(Tavro::Ecs::World& world);

}  // namespace Play
