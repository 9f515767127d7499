/*
 * Judges from a single frame whether the level is ready for the next tap. The tests run in a fixed
 * order and the first that fails gives the reason. Nothing is kept between calls, so a caller that
 * wants several quiet frames in a row must count them itself.
 */
#include "play/BoardRest.h"

#include <algorithm>

#include "ecs/Filter.h"
#include "ecs/FilterExtensions.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/LevelSettings.h"
#include "game/LevelState.h"
#include "game/ShotComponents.h"
#include "play/BoardDump.h"
#include "tween/TweenComp.h"

namespace Play {

using Tavro::Ecs::FilterExtensions::Q;

RestCheck CheckBoardRest(Tavro::Ecs::World& world) {
    const auto levelState = world.GetInjection<Game::LevelState>();
    if (levelState == nullptr) return {false, "no level state"};
    // Tested before the motion checks, so a level that has ended reports its state even while
    // cubes still fall.
    if (levelState->state != Game::LevelState::GameState::Game)
        return {false, "state " + std::string(StateName(levelState->state))};
    if (!Q(world).Include<Game::ReleaseHookComp>().IsEmpty()) return {false, "fire request pending"};
    if (!Q(world).Include<Game::HookComp, Game::MoveHookComp>().IsEmpty()) return {false, "hook travelling"};
    if (!Q(world).Include<Game::HookComp, Tavro::Tween::TweenComp>().IsEmpty()) return {false, "hook tweening"};
    // Kept apart from fallFinished so that a world without a matching grid reports "no grid" and
    // not "cubes falling".
    bool haveGrid = false;
    bool fallFinished = false;
    Q(world).For([&](Tavro::Grid::GridFallStatusComp& status, Game::GameGridComp&) {
        haveGrid = true;
        fallFinished = status.isFallingFinished;
    });
    if (!haveGrid) return {false, "no grid"};
    if (!fallFinished) return {false, "cubes falling"};
    if (!Q(world).Include<Game::DestroyNotFinishedComp>().IsEmpty()) return {false, "blast pending"};
    // Every objective counted down: the win comes once the last card's marker lands; a tap now would be a move
    // in a level that is already won.
    if (const auto settings = world.GetInjection<Game::LevelSettings>();
        settings != nullptr && !settings->objectives.empty() &&
        std::all_of(settings->objectives.begin(), settings->objectives.end(),
                    [](const Game::LevelObjective& objective) { return objective.count <= 0; }))
        return {false, "win pending"};
    // A level without objectives gets here too. std::all_of is true for an empty list, so without
    // the empty() test above such a level would report "win pending" on each call.
    return {true, {}};
}

}  // namespace Play
