// Every shipped level, played straight from its description without a tap: the board at rest before the first move
// is the authored board, with the authored moves and objectives, and the level goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "levelbuilder/LevelDescription.h"
#include "play/HeadlessPlayer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(CUBEHOOK_ASSETS_DIR) / "levels"))
        if (entry.path().string().ends_with(".level.json")) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class LevelStartTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelStartTest, TheFirstRestShowsTheAuthoredLevel) {
    const std::string file = std::string(CUBEHOOK_ASSETS_DIR) + "/levels/" + GetParam();
    const auto level = LevelBuilder::LevelDescription::Load(file);
    Play::HeadlessOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    options.levelFile = file;
    const Play::HeadlessResult result = Play::HeadlessPlayer::Run(options);

    for (const std::string& error : result.errors) ADD_FAILURE() << "logged: " << error;
    ASSERT_EQ(result.lines.size(), 2u);
    const auto first = LevelBuilder::Json::parse(result.lines.front());
    EXPECT_EQ(first.at("move"), 0);
    EXPECT_EQ(first.at("board").get<std::vector<std::string>>(), level.board);
    EXPECT_EQ(first.at("movesLeft"), level.moveCount);
    EXPECT_EQ(first.at("hook").size(), 0u);
    EXPECT_EQ(result.finalState, "Game");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelStartTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "Level_" + info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
