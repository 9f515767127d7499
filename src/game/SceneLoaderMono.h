#pragma once
// SceneLoaderMono: loads one scene asynchronously behind the "LoadingUI" screen. The loader and the screen are
// kept across the switch and destroyed once the bar has filled.

#include <string>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Game {

class SceneLoaderMono : public Engine::SceneComponent {
public:
    /// The path of the scene to load.
    std::string sceneName;

    /// Creates the object "SceneLoader" with a loader for `scenePath`; its routine starts before the object's
    /// first frame. While a loader is alive further requests are ignored (with a warning), so a repeated tap
    /// cannot start a second load.
    static void LoadScene(std::string_view scenePath);
    /// Whether a loader is alive now.
    [[nodiscard]] static bool IsLoading() noexcept { return static_cast<bool>(live_); }

    void Start() override;

    ENGINE_REFLECT(SceneLoaderMono, sceneName)

private:
    Engine::Enumerator Load();

    static inline Engine::Ref<SceneLoaderMono> live_;
};

}  // namespace Game

ENGINE_COMPONENT(Game::SceneLoaderMono, "SceneLoaderMono");
