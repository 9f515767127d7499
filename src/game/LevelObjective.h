#pragma once
// LevelObjective: one goal of a level, a colour to collect a number of times.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"

namespace Game {

struct LevelObjective {
    /// Template of the objective's card (it carries the objective's data).
    Engine::Ref<Engine::GameObject> objectiveObject;
    /// Cubes still to collect; lowered during play.
    int count = 0;

    ENGINE_REFLECT(LevelObjective, objectiveObject, count)
};

}  // namespace Game
