// The desktop player: its options, and the real loop run offscreen for a few frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/platform/DesktopPlayer.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

TEST(PlatformDesktopPlayer, ParsesItsOptionsAndNamesWhatItRejects) {
    // One command line with its expected outcome; errorPart is a fragment of the message, so the
    // rest of the wording may change.
    struct Case {
        std::vector<const char*> arguments;
        bool ok;
        const char* errorPart;
    };
    // An empty command line is accepted, because every option may be left out. A missing value, a
    // negative count and trailing letters after a number are each refused.
    const Case cases[] = {
        {{}, true, ""},
        {{"--offscreen", "--frames", "30", "--screenshot", "out.png", "--data-dir", "/tmp/d", "--dev"}, true, ""},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--frames", "-1"}, false, "whole number"},
        {{"--frames", "3x"}, false, "whole number"},
        {{"--screenshot"}, false, "--screenshot needs a value"},
        {{"--scene"}, false, "--scene needs a value"},
        {{"--fullscreen"}, false, "unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = DesktopPlayer::ParseArguments(c.arguments, DesktopPlayerOptions{}, error);
        // The message is printed when the outcome differs, which shows why a row that should parse
        // was refused.
        ASSERT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
    // The table checks only acceptance, so a second parse looks at the values that end up in the
    // options.
    std::string error;
    const std::vector<const char*> full{"--offscreen", "--frames", "30", "--screenshot", "out.png", "--scene",
                                        "Examples", "--dev"};
    const auto options = DesktopPlayer::ParseArguments(full, DesktopPlayerOptions{}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->offscreen);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_EQ(options->scene, "Examples");
    EXPECT_TRUE(options->dev);
}

TEST(PlatformDesktopPlayer, RunsBuildSceneZeroOffscreenAndWritesTheScreenshot) {
    // Everything the run reads or writes lives under this one folder, so a single removal at the
    // end clears it.
    const auto root = std::filesystem::temp_directory_path() / "cubehook-player-smoke";
    std::filesystem::create_directories(root / "Scenes");
    // The build list names the scene without its extension, while the file on disk ends in
    // .scene.json. Its first entry is the scene the player starts with, as no scene option is set
    // below.
    std::ofstream(root / "build.json") << R"({ "scenes": ["Scenes/Start"] })";
    // The camera stands at z = -4 with no rotation and the cube has no transform entry, so the
    // cube sits at the origin in the middle of the view.
    std::ofstream(root / "Scenes/Start.scene.json") << R"([
      { "id": 1, "name": "Camera", "tag": "MainCamera", "transform": { "pos": [0, 0, -4] },
        "components": [ { "type": "Camera", "backgroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 } } ] },
      { "id": 2, "name": "Cube", "components": [ { "type": "MeshFilter", "mesh": "Cube" } ,
                                                 { "type": "MeshRenderer" } ] }
    ])";
    DesktopPlayerOptions options;
    options.offscreen = true;
    // The frame limit makes Run return by itself; the screenshot is read straight after it.
    options.frames = 3;
    options.screenshot = (root / "shot.png").string();
    options.dataDir = (root / "data").string();
    options.assetsRoot = root.string();
    options.width = 90;
    options.height = 160;
    DesktopPlayer::Run(options);

    const auto shot = Texture::Load(options.screenshot);
    EXPECT_EQ(shot->Width(), 90);
    EXPECT_EQ(shot->Height(), 160);
    // Byte offset of row 80, column 45 in a 90 pixel wide image with four bytes per pixel: (7200 +
    // 45) * 4 = 28980. Index 4 below is the first byte of the second pixel in row 0.
    const std::size_t center = (80u * 90u + 45u) * 4u;
    EXPECT_GT(shot->Pixels()[center], 150) << "the white cube fills the middle";
    EXPECT_LT(shot->Pixels()[4], 10) << "black background in the corner";
    std::filesystem::remove_all(root);
    // Application and Screen keep state for the whole process, so both are reset before another
    // test runs.
    Application::ResetForTests();
    Screen::ResetForTests();
}

}  // namespace
}  // namespace Engine
