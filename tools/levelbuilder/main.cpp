// level_builder: validates assets/levels/NN.level.json and writes assets/Scenes/Level_NN.scene.json.
//
//   level_builder [--check] [--assets DIR] [NN.level.json ...]
//
// Without files every description of DIR/levels is built. --check writes nothing and fails when a scene differs
// from what would be written. Exit status 1 on any broken rule or stale scene.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "levelbuilder/LevelBuilder.h"
#include "levelbuilder/LevelValidator.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a scene not built yet simply differs from
// the new text. Binary mode here and in the write below keeps line endings untouched, so the
// comparison is byte for byte.
std::string ReadOrEmpty(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// "07.level.json" -> "07".
std::string LevelNumber(const fs::path& file) {
    std::string name = file.filename().string();
    // A name without a dot is kept whole, since substr then runs to the end.
    return name.substr(0, name.find('.'));
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string assets = CUBEHOOK_ASSETS_DIR;
    std::vector<fs::path> files;
    // Paths on the command line are used as given; DIR decides where the palette is read and the
    // scenes are written, wherever it stands among the arguments.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else files.emplace_back(arg);
    }
    if (files.empty()) {
        for (const auto& entry : fs::directory_iterator(fs::path(assets) / "levels"))
            if (entry.path().string().ends_with(".level.json")) files.push_back(entry.path());
        // Directory order is unspecified, so sorting keeps the order of builds and messages the
        // same between runs.
        std::sort(files.begin(), files.end());
    }

    int status = 0;
    try {
        const LevelBuilder::Palette palette = LevelBuilder::Palette::Load(assets + "/levels/palette.json");
        const LevelBuilder::SceneBuilder builder(assets, palette);
        for (const fs::path& file : files) {
            const LevelBuilder::LevelDescription level = LevelBuilder::LevelDescription::Load(file.string());
            const std::vector<std::string> errors = LevelBuilder::Validate(level, palette);
            for (const std::string& e : errors) std::cerr << e << '\n';
            // A level that breaks a rule leaves its scene untouched, and the remaining files are
            // still handled.
            if (!errors.empty()) {
                status = 1;
                continue;
            }
            const fs::path out = fs::path(assets) / "Scenes" / ("Level_" + LevelNumber(file) + ".scene.json");
            const std::string text = builder.BuildText(level);
            // Both modes compare first, so a scene that is already up to date is not rewritten.
            if (ReadOrEmpty(out) == text) continue;
            if (check) {
                std::cerr << out.string() << ": stale; run level_builder to rebuild it\n";
                status = 1;
            } else {
                std::ofstream(out, std::ios::binary) << text;
                std::cout << "wrote " << out.string() << '\n';
            }
        }
    } catch (const LevelBuilder::LevelError& e) {
        // Unlike a broken rule, a LevelError ends the run at once; scenes written before it stay
        // written.
        std::cerr << e.what() << '\n';
        return 1;
    }
    return status;
}
