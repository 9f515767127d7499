/*
 * Builds a temporary assets folder with the shipped Resources linked in, and removes it with the
 * object.
 */
#include "LevelTestAssets.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace GameTest {

LevelTestAssets::LevelTestAssets() {
    static std::atomic<int> counter{0};
    // The process id separates parallel runs, the counter separates objects within one run.
    root_ = std::filesystem::temp_directory_path() /
            ("cubehook-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "Scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(CUBEHOOK_ASSETS_DIR) / "Resources",
                                              root_ / "Resources");
    std::ofstream(root_ / "build.json") << R"({ "scenes": [] })";
}

LevelTestAssets::~LevelTestAssets() {
    std::error_code ignored;
    // Removes the Resources link itself, not the folder it points to; the error code overload does
    // not throw on a failed removal.
    std::filesystem::remove_all(root_, ignored);
}

void LevelTestAssets::WriteScene(std::string_view name, std::string_view objectsJson) const {
    std::ofstream(root_ / "Scenes" / (std::string(name) + ".scene.json")) << "{ \"objects\": " << objectsJson << " }";
}

}  // namespace GameTest
