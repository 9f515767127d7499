#pragma once
// A temporary assets folder for the level-flow suites: the game's templates (linked from assets/Resources) and
// scenes written by the test.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/testing/Host.h"

namespace GameTest {

/// Host options over `assetsRoot` with the given frame time and fixed steps per frame.
[[nodiscard]] inline Engine::Testing::HostOptions HostOver(std::string assetsRoot, float dt = 1.0f / 64.0f,
                                                           int fixedStepsPerFrame = 1) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::move(assetsRoot);
    options.dt = dt;
    options.fixedStepsPerFrame = fixedStepsPerFrame;
    return options;
}

class LevelTestAssets {
public:
    LevelTestAssets();
    ~LevelTestAssets();
    LevelTestAssets(const LevelTestAssets&) = delete;
    LevelTestAssets& operator=(const LevelTestAssets&) = delete;

    /// Writes Scenes/<name>.scene.json with `objectsJson` (the text of the objects array).
    void WriteScene(std::string_view name, std::string_view objectsJson) const;
    [[nodiscard]] std::string Root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

}  // namespace GameTest
