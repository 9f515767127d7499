#pragma once
// LevelEndDetectionSystem: decides once per frame whether the level is won or lost, stores a win at once and
// shows the matching result screen and its sound half a second later.

#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

class LevelEndDetectionSystem : public Tavro::Ecs::SystemBase {
public:
    /// The win has been decided; stays true. A cheat trigger (key C).
    bool triggerLevelComplete = false;
    /// The fail condition has been met; stays true. A cheat trigger (key F).
    bool triggerLevelFail = false;
    /// Seconds of uninterrupted rest with no moves left before the fail is declared.
    static constexpr float levelFailDetectionDelay = 0.25f;
    /// Seconds of rest counted so far (unpaused frames only).
    float levelFailDetectionTimer = 0.0f;

    /// Sends "level_started_common" with the current level number.
    void Awake();
    /// Nothing once the level has ended. Otherwise counts the rest while no move is left (a move count at or
    /// below 0) and nothing is carried, restarting it while the grid falls, the hook flies or tweens, a blasted
    /// cube waits for its cell, or every objective is met but its win is still on its way. A win (asked of the
    /// objective system until decided) raises and saves the last unlocked level (a failed write is logged and
    /// left to the auto-save) and sets LevelComplete; else a
    /// fail sets LevelFailed. Either shows its result screen 0.5 s later. Needs LevelState; a scene without a
    /// move counter, hook or game grid never fails.
    void Update();
    /// Waits `delay` seconds of scaled time, then instantiates the result sound (the win's when the state is then
    /// LevelComplete, else the fail's) and `entityPrefab` as entities. Fails with NullReferenceError when a
    /// template is unset.
    Engine::Enumerator InstantiateWithDelay(Engine::Ref<Engine::GameObject> entityPrefab, float delay);
};

}  // namespace Game
