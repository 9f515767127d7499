/*
 * Polls the buttons of both result screens and answers a click by sending the analytics event
 * first and changing the scene second; Continue reads the last unlocked level at the click.
 */
#include "game/LevelEndUISystem.h"

#include "ecs/Filter.h"
#include "game/CustomSceneManager.h"
#include "game/LevelAnalytics.h"

namespace Game {

void LevelEndUISystem::Update() {
    Q().For([](ContinueButtonComp& button) {
        if (!button.buttonMono->clicked) return;
        LevelAnalytics::Send("level_completed_common");
        CustomSceneManager::LoadLevel(CustomSceneManager::LastUnlockedLevel.V());
    });
    Q().For([](RestartButtonComp& button) {
        if (!button.buttonMono->clicked) return;
        LevelAnalytics::Send("level_failed_common");
        CustomSceneManager::ReloadScene();
    });
}

}  // namespace Game
