#pragma once
// LevelSettings: the authored rules of one level. Injected into the level's world; play changes the objectives.

#include <vector>

#include "engine/Reflect.h"
#include "game/LevelObjective.h"

namespace Game {

struct LevelSettings {
    int moveCount = 10;
    /// One card per entry, in order.
    std::vector<LevelObjective> objectives;

    ENGINE_REFLECT(LevelSettings, moveCount, objectives)
};

}  // namespace Game
