#pragma once
// SceneRef: names a scene the engine can load.

#include <string>

#include "engine/Reflect.h"

namespace Tavro::SceneManager {

struct SceneRef {
    /// The scene's path among the game's scenes ("Scenes/Level_01"), as SceneManager::LoadScene takes it.
    std::string scenePath;

    ENGINE_REFLECT(SceneRef, scenePath)
};

}  // namespace Tavro::SceneManager
