// A level description played straight from its file: validation first, then the board as the dump shows it.

#include <gtest/gtest.h>

#include <filesystem>

#include "levelbuilder/LevelDescription.h"
#include "play/HeadlessPlayer.h"
#include "play/LevelFileScene.h"
#include "play/PlayError.h"

namespace {

const std::string kAssets = CUBEHOOK_ASSETS_DIR;
const std::string kBroken = std::string(CUBEHOOK_PLAY_DIR) + "/levels/broken.level.json";

// Returns the text of the PlayError thrown by the constructor, or an empty string if the file
// loads, in which case the searches in the test fail. Other exception types pass through and fail
// the test themselves.
std::string MessageOf(const std::string& levelFile) {
    try {
        Play::LevelFileScene scene(levelFile, kAssets);
    } catch (const Play::PlayError& error) {
        return error.what();
    }
    return {};
}

TEST(LevelFileSceneTest, ABrokenLevelFailsWithEveryRuleItBreaks) {
    const std::string message = MessageOf(kBroken);
    EXPECT_NE(message.find(kBroken + ": board not settled"), std::string::npos) << message;
    EXPECT_NE(message.find(kBroken + ": unknown colour"), std::string::npos) << message;
    EXPECT_NE(message.find('\n'), std::string::npos) << "one rule a line: " << message;
    // A file that cannot be opened must be named in the message too, not just one that breaks
    // rules.
    EXPECT_NE(MessageOf("/nonexistent/09.level.json").find("/nonexistent/09.level.json"), std::string::npos);
}

TEST(LevelFileSceneTest, TheTemporarySceneGoesWithIt) {
    // Declared outside the block so that the path outlives the scene, whose destructor removes the
    // file.
    std::filesystem::path written;
    {
        Play::LevelFileScene scene(kAssets + "/levels/02.level.json", kAssets);
        written = std::filesystem::path(kAssets) / (scene.ScenePath() + ".scene.json");
        // The scene name comes from the level's file name: 02.level.json becomes Level_02.
        EXPECT_EQ(written.filename(), "Level_02.scene.json");
        EXPECT_TRUE(std::filesystem::exists(written));
        EXPECT_EQ(scene.Width(), 5);
    }
    EXPECT_FALSE(std::filesystem::exists(written));
}

TEST(HeadlessPlayerTest, ABrokenLevelFileStopsTheRunBeforeTheEngineStarts) {
    Play::HeadlessOptions options;
    options.assetsRoot = kAssets;
    options.levelFile = kBroken;
    // The failure leaves Run as an exception and is not collected in the result's errors.
    EXPECT_THROW((void)Play::HeadlessPlayer::Run(options), Play::PlayError);
}

// Each case sets either a level file or a scene. Taps are counted from 1 in messages but columns
// from 0, so column 9 is outside a grid whose columns are 0 to 4.
TEST(HeadlessPlayerTest, ARunThatCannotGoOnSaysWhy) {
    const struct {
        const char* name;
        std::string levelFile;
        std::string scene;
        std::vector<int> taps;
        const char* message;
    } cases[] = {
        {"column outside the grid", kAssets + "/levels/01.level.json", "", {9},
         "tap 1: column 9 is outside the grid (5 columns)"},
        {"a scene without a level", "", "Demo", {}, "before the first tap; last seen: no level controller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play::HeadlessOptions options;
        options.assetsRoot = kAssets;
        options.levelFile = c.levelFile;
        options.scene = c.scene;
        options.taps = c.taps;
        // The scene without a level never comes to rest, so this limit is what ends its run.
        options.waitLimitSeconds = 3.0f;
        std::string message;
        try {
            (void)Play::HeadlessPlayer::Run(options);
        } catch (const Play::PlayError& error) {
            message = error.what();
        }
        // If Run returns normally the message is still empty, and the search fails.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
