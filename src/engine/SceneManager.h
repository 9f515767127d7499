#pragma once
// Scenes: the build scene list, loading (at the end of the frame, or over several frames), the active scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"

namespace Engine {

/// A loaded scene's identity. `path` is relative to the assets folder without extension ("Scenes/Level 1").
struct Scene {
    std::string name;
    std::string path;
    /// Position in assets/build.json, or -1.
    int buildIndex = -1;
    /// Non-zero for a scene that was loaded; different for every load.
    int handle = 0;
    [[nodiscard]] bool IsValid() const noexcept { return handle != 0; }
};

/// The progress of a LoadAsync. Shared between the scene manager and whoever waits on it.
class SceneLoad {
public:
    /// 0..1, never decreasing; 1 once the scene has loaded.
    [[nodiscard]] float progress() const noexcept { return progress_; }
    [[nodiscard]] bool isDone() const noexcept { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    std::size_t step_ = 0;
};

/// Scene loading. Main thread only.
///
/// A load destroys every object not kept across loads (two-phase teardown), then builds the new scene's objects
/// and wakes them in execution order (so every order -1000 Awake runs before any order-0 Awake). A scene that
/// cannot be read is an error line; the current scene then stays.
class SceneManager {
public:
    /// Loads at the end of the current frame (after LateUpdate and the deferred destructions); a later request
    /// in the same frame replaces an earlier one.
    static void LoadScene(int buildIndex);
    /// By name ("Level 1") or path ("Scenes/Level 1").
    static void LoadScene(std::string_view nameOrPath);
    /// Loads over several frames (see SetAsyncProgressSteps) and switches to the scene as soon as it has loaded.
    /// Several async loads run one after another. A scene that cannot be read still ends its load (isDone).
    static std::shared_ptr<SceneLoad> LoadAsync(int buildIndex);
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view nameOrPath);

    /// Loads at once (player start, test host). Returns false when the scene could not be read.
    static bool LoadSceneNow(int buildIndex);
    static bool LoadSceneNow(std::string_view nameOrPath);

    [[nodiscard]] static const Scene& ActiveScene() noexcept;
    [[nodiscard]] static int BuildSceneCount();
    /// The path of a build scene; std::out_of_range outside [0, BuildSceneCount).
    [[nodiscard]] static std::string BuildScenePath(int buildIndex);

    /// Raised after a scene's objects woke.
    [[nodiscard]] static Event<const Scene&>& SceneLoaded();
    /// Raised after the previous scene's objects were destroyed.
    [[nodiscard]] static Event<const Scene&>& SceneUnloaded();

    /// The progress values an async load reports at the ends of its frames before it loads (default
    /// {0.45, 0.9}: loaded at the end of the third frame). Values are made monotone.
    static void SetAsyncProgressSteps(std::vector<float> steps);

    /// Frame phase 11b (the player calls it): a pending load, or the next step of an async one.
    static void EndOfFrame();
};

namespace detail {
/// Forgets scenes, build list, pending loads and cached templates; `assetsRoot` is the folder to read from.
void ResetScenes(const std::string& assetsRoot);
/// The assets folder of the running player.
[[nodiscard]] const std::string& AssetsRoot() noexcept;
}  // namespace detail

}  // namespace Engine
