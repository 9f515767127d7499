/*
 * Decides each frame whether the level is won or lost, and ends it once. A win comes from the
 * objective system; a loss needs a stretch of quiet time with no moves left and an empty hook.
 * Either result is stored in the shared LevelState, which stops further checks, and starts a
 * routine that spawns the sound and end screen after a delay.
 */
#include "game/LevelEndDetectionSystem.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/Errors.h"
#include "bridge/GameObjectEntityCreation.h"
#include "cheat/CheatClass.h"
#include "core/Routine.h"
#include "ecs/Filter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/CustomSceneManager.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/LevelAnalytics.h"
#include "game/LevelSettings.h"
#include "game/LevelState.h"
#include "game/MoveCountSystem.h"
#include "game/ObjectiveSystem.h"
#include "game/PrefabReferences.h"
#include "game/ShotComponents.h"
#include "misc/EntityCoroutineExtensions.h"
#include "save/SaveUtils.h"
#include "tween/TweenComp.h"

namespace Game {

namespace {

using GameState = LevelState::GameState;

// Every objective counted down while its win marker is still on its way (the last card's icon flight and pop).
bool WinPending(const LevelSettings* settings) {
    // std::all_of is true for an empty list, so without this test a level with no objectives would
    // hold the fail timer at zero for good. Counts of 0 and 0 are pending; 0 and 3 are not.
    if (settings == nullptr || settings->objectives.empty()) return false;
    return std::all_of(settings->objectives.begin(), settings->objectives.end(),
                       [](const LevelObjective& objective) { return objective.count == 0; });
}

}  // namespace

void LevelEndDetectionSystem::Awake() { LevelAnalytics::Send("level_started_common"); }

void LevelEndDetectionSystem::Update() {
    const auto levelState = GetInjection<LevelState>();
    // Makes the ending happen once: without it every later frame would unlock another level and
    // start another screen.
    if (levelState->state == GameState::LevelComplete || levelState->state == GameState::LevelFailed) return;

    const auto moves = Q().Singleton<MoveCountComp>();
    const auto hook = Q().Singleton<HookComp>();
    const auto grid = Q().Singleton<GameGridComp, Tavro::Grid::GridFallStatusComp>();
    // Without a move counter, hook or game grid (menus, test scenes) nothing can run out: only a win ends it.
    const bool playable = moves.IsValid() && hook.IsValid() && grid.IsValid();
    // The playable test must come first, as it guards the reference into the hook. A missing list
    // counts as carrying nothing. A loaded hook blocks the loss, since its cubes can still be put
    // down and may finish an objective.
    const bool carrying = playable && hook.ref1().carryingEntities && !hook.ref1().carryingEntities->empty();
    if (playable && moves.ref1().moveCount <= 0 && !carrying) {
        // Time is added first and then cleared by any sign of activity, so the delay has to pass
        // in consecutive quiet frames. When the outer condition does not hold, the timer is left
        // as it is.
        levelFailDetectionTimer += Engine::Time::Delta();
        if (!grid.ref2().isFallingFinished) levelFailDetectionTimer = 0.0f;
        // A hook that is moving or still being tweened has not finished its last shot.
        if (!Q().Include<HookComp, MoveHookComp>().IsEmpty()) levelFailDetectionTimer = 0.0f;
        else if (!Q().Include<HookComp, Tavro::Tween::TweenComp>().IsEmpty()) levelFailDetectionTimer = 0.0f;
        if (!Q().Include<DestroyNotFinishedComp>().IsEmpty()) levelFailDetectionTimer = 0.0f;
        // Keeps a loss from overtaking a win whose counts have reached zero but which is not
        // reported yet.
        if (WinPending(GetInjection<LevelSettings>().get())) levelFailDetectionTimer = 0.0f;
    }

    // Both triggers stay set once raised and can also be set by the cheats below, which is why
    // they are fields.
    if (levelFailDetectionTimer >= levelFailDetectionDelay) triggerLevelFail = true;
    if (!triggerLevelComplete) triggerLevelComplete = Get<ObjectiveSystem>().IsGoalReached();

    const auto prefabs = GetInjection<PrefabReferences>();
    Engine::Ref<Engine::GameObject> screen;
    // The win is tested first, so it prevails when both triggers are set in the same frame.
    if (triggerLevelComplete) {
        // Raised before the save below so that the new value is written with it; a stored 7
        // becomes 8.
        CustomSceneManager::LastUnlockedLevel.V(CustomSceneManager::LastUnlockedLevel.V() + 1);
        // Written at once: a crash or kill on the win screen must not lose the level. A failed write must not
        // stop the win either (the level would be raised again next frame); the auto-save tries again later.
        try {
            Tavro::Save::SaveUtils::SaveAll();
        } catch (const std::filesystem::filesystem_error& error) {
            Engine::Log::Error(std::string("The won level could not be saved yet: ") + error.what());
        }
        levelState->state = GameState::LevelComplete;
        if (prefabs) screen = prefabs->levelComplete;
    } else if (triggerLevelFail) {
        levelState->state = GameState::LevelFailed;
        if (prefabs) screen = prefabs->levelFailed;
    } else {
        return;
    }
    (void)Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(*this, InstantiateWithDelay(screen, 0.5f));
}

// The prefab reference is taken by value because the routine outlives the local variable it was
// started with.
Engine::Enumerator LevelEndDetectionSystem::InstantiateWithDelay(Engine::Ref<Engine::GameObject> entityPrefab,
                                                                 float delay) {
    co_yield Tavro::Core::Routine::Wait(delay);
    const auto prefabs = GetInjection<PrefabReferences>();
    if (!prefabs) throw NullReferenceError("InstantiateWithDelay: the level has no PrefabReferences");
    // The result is read from the state after the wait instead of being passed in; this system no
    // longer changes it once the level has ended.
    const bool won = GetInjection<LevelState>()->state == GameState::LevelComplete;
    const Engine::GameObject* sound =
        won ? prefabs->levelCompleteAudioPrefab.Get() : prefabs->levelFailedAudioPrefab.Get();
    (void)Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(world(), sound);
    (void)Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(world(), entityPrefab.Get());
}

// The keys only raise the triggers, so the next Update runs the normal ending: C also unlocks a
// level and saves.
TAVRO_CHEAT_CLASS(Tavro::Cheat::CheatClass<LevelEndDetectionSystem>()
                      .Trigger("triggerLevelComplete", &LevelEndDetectionSystem::triggerLevelComplete,
                               Tavro::Cheat::CheatTriggerAttribute(Engine::KeyCode::C))
                      .Trigger("triggerLevelFail", &LevelEndDetectionSystem::triggerLevelFail,
                               Tavro::Cheat::CheatTriggerAttribute(Engine::KeyCode::F)));

}  // namespace Game
