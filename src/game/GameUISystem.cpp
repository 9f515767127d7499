/*
 * Writes the level number into every HUD and reloads the scene on a restart click. Update does not
 * refresh the number; that needs a call to UpdateLevelNo.
 */
#include "game/GameUISystem.h"

#include <fmt/format.h>

#include "ecs/Filter.h"
#include "game/CustomSceneManager.h"

namespace Game {

void GameUISystem::UpdateLevelNo() {
    const std::string text = fmt::format("Level {0}", CustomSceneManager::CurrentLevelNo());
    Q().For([&](GameUIComp& hud) { hud.levelNoText->text = text; });
}

void GameUISystem::Update() {
    Q().For([](GameUIComp& hud) {
        if (hud.restartButton->clicked) CustomSceneManager::ReloadScene();
    });
}

}  // namespace Game
