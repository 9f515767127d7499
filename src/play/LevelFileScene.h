#pragma once
// LevelFileScene: a level description built into a scene file of its own, so the player can open it directly.

#include <filesystem>
#include <string>

namespace Play {

/// Validates the description at `levelFile` with the level builder's rules, builds its scene and writes it into a
/// new temporary folder, which the destructor removes. The scene is named after the file ("07.level.json" gives
/// "Level_07"). Throws PlayError when the file cannot be read, breaks a rule (the message lists every broken rule,
/// one a line, as the builder reports them) or its templates cannot be read.
class LevelFileScene {
public:
    LevelFileScene(const std::string& levelFile, const std::string& assetsRoot);
    ~LevelFileScene();
    LevelFileScene(const LevelFileScene&) = delete;
    LevelFileScene& operator=(const LevelFileScene&) = delete;

    /// The path to give the scene manager: relative to `assetsRoot`, without the ".scene.json" extension.
    [[nodiscard]] const std::string& ScenePath() const noexcept { return scenePath_; }
    /// Grid columns of the level.
    [[nodiscard]] int Width() const noexcept { return width_; }

private:
    std::filesystem::path folder_;
    std::string scenePath_;
    int width_ = 0;
};

}  // namespace Play
