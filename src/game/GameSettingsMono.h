#pragma once
// GameSettingsMono: holds a level scene's authored GameSettings.

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"
#include "game/GameSettings.h"

namespace Game {

class GameSettingsMono : public Engine::SceneComponent {
public:
    GameSettings gameSettings;

    ENGINE_REFLECT(GameSettingsMono, gameSettings)
};

}  // namespace Game

ENGINE_COMPONENT(Game::GameSettingsMono, "GameSettingsMono");
