#pragma once
// CustomSceneManager: level numbers to level scenes. The component sits on the template "CustomSceneManager",
// whose sceneList object lists the level scenes; each scene makes its own copy on first use.

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "save/DataEntry.h"

namespace Game {

class CustomSceneManager : public Engine::SceneComponent {
public:
    /// The object whose SceneList names the level scenes.
    Engine::Ref<Engine::GameObject> sceneList;

    /// The live manager: the copy of the template made by the first call in this scene (it dies with the scene).
    /// Null, with an error line, when the template or its component is missing. Borrowed for the current call.
    [[nodiscard]] static CustomSceneManager* Instance();

    /// The level being played; 0 until the first LoadLevel. In memory only.
    [[nodiscard]] static int CurrentLevelNo() noexcept { return currentLevelNo_; }
    static void CurrentLevelNo(int levelNo) noexcept { currentLevelNo_ = levelNo; }

    /// The last unlocked level, stored as "last_unlocked_level" (1 on a fresh save).
    static const Tavro::Save::DataEntry<int> LastUnlockedLevel;

    /// Sets CurrentLevelNo and loads the level's scene behind the loading screen (scenes from 5 on repeat past
    /// the end of the list). Without a list, or when the list gives no scene, the error is logged and nothing is
    /// loaded.
    static void LoadLevel(int levelNo);
    static void LoadLastUnlockedLevel();
    /// Loads the active scene again at the end of the frame, without the loading screen; CurrentLevelNo stays.
    static void ReloadScene();

    ENGINE_REFLECT(CustomSceneManager, sceneList)

private:
    static inline Engine::Ref<CustomSceneManager> instance_;
    static inline int currentLevelNo_ = 0;
};

}  // namespace Game

ENGINE_COMPONENT(Game::CustomSceneManager, "CustomSceneManager");
