/*
 * Turns a level description into a temporary scene file during construction and deletes it on
 * destruction. The steps run in a fixed order: load the palette and the level, validate, build the
 * text, make the folder, write, derive the path. Nothing reaches the disk until the level has
 * validated and built.
 */
#include "play/LevelFileScene.h"

#include <cstdlib>
#include <fstream>

#include "levelbuilder/LevelBuilder.h"
#include "levelbuilder/LevelValidator.h"
#include "play/PlayError.h"

namespace Play {

namespace fs = std::filesystem;

namespace {

// "07.level.json" -> "Level_07"; the scene list names level scenes this way.
std::string SceneName(const fs::path& levelFile) {
    const std::string name = levelFile.filename().string();
    return "Level_" + name.substr(0, name.find('.'));
}

}  // namespace

LevelFileScene::LevelFileScene(const std::string& levelFile, const std::string& assetsRoot) {
    try {
        const auto palette = LevelBuilder::Palette::Load(assetsRoot + "/levels/palette.json");
        const auto level = LevelBuilder::LevelDescription::Load(levelFile);
        const std::vector<std::string> broken = LevelBuilder::Validate(level, palette);
        if (!broken.empty()) {
            std::string message;
            for (const std::string& rule : broken) message += (message.empty() ? "" : "\n") + rule;
            throw PlayError(message);
        }
        width_ = level.width;
        const std::string text = LevelBuilder::SceneBuilder(assetsRoot, palette).BuildText(level);

        // mkdtemp swaps the six X characters for a unique suffix in place, so it needs this
        // writable string. folder_ is set only after it succeeds.
        std::string pattern = (fs::temp_directory_path() / "cubehook-level-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw PlayError("cannot make a temporary folder for " + levelFile);
        folder_ = pattern;
        const fs::path file = folder_ / (SceneName(levelFile) + ".scene.json");
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out.flush()) throw PlayError("cannot write " + file.string());
        // The scene manager reads scenes below the assets folder only; a relative path reaches the temporary one.
        const fs::path relative = fs::relative(folder_, fs::weakly_canonical(fs::absolute(assetsRoot)));
        scenePath_ = (relative / SceneName(levelFile)).generic_string();
    } catch (const LevelBuilder::LevelError& error) {
        throw PlayError(error.what());
    } catch (...) {
        // A destructor does not run for an object whose constructor threw, so the folder has to be
        // removed here.
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
        throw;
    }
}

LevelFileScene::~LevelFileScene() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace Play
