#pragma once
// LevelSettingsMono: holds a level scene's authored LevelSettings.

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"
#include "game/LevelSettings.h"

namespace Game {

class LevelSettingsMono : public Engine::SceneComponent {
public:
    LevelSettings levelSettings;

    ENGINE_REFLECT(LevelSettingsMono, levelSettings)
};

}  // namespace Game

ENGINE_COMPONENT(Game::LevelSettingsMono, "LevelSettingsMono");
