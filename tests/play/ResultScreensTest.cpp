// The game from the start-up scene, as `make play` starts it: the stored level opens behind the loading screen, its
// script ends it, the result screen's button is tapped and the level it leads to comes to rest. What the run saved
// is read back from its data folder afterwards, the way the next start of the game reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/testing/Host.h"
#include "game/CustomSceneManager.h"
#include "game/SettingsSystem.h"
#include "levelbuilder/LevelDescription.h"
#include "play/HeadlessPlayer.h"
#include "save/SaveUtils.h"

namespace {

namespace fs = std::filesystem;

using LevelBuilder::Json;

// The defaults are the state of a fresh save, so the case that passes {} starts at level 1 with
// both switches on.
struct Stored {
    int lastUnlockedLevel = 1;
    bool soundOn = true;
    bool vibrationOn = true;
};

// The cases below fill this by position, so the order of the fields is part of their meaning.
struct ResultCase {
    // Goes into the data folder's name and the test's name, so it must be unique and hold just
    // letters, digits and underscores.
    const char* name;
    Stored before;
    std::string script;  // under scripts/, for the stored level
    const char* pressed;
    int nextLevel;
    bool nextBehindLoadingScreen;
    std::vector<std::string> analytics;
    int lastUnlockedAfter;
};

// The number is padded to two digits: level 4 reads "/levels/04.level.json".
std::vector<std::string> BoardOf(int levelNo) {
    char file[32];
    std::snprintf(file, sizeof file, "/levels/%02d.level.json", levelNo);
    return LevelBuilder::LevelDescription::Load(std::string(CUBEHOOK_ASSETS_DIR) + file).board;
}

// A script that cannot be opened leaves the text empty; that is not valid JSON, so the parse
// throws and the test fails.
std::vector<int> TapsOf(const std::string& script) {
    std::ifstream in(fs::path(CUBEHOOK_PLAY_DIR) / "scripts" / (script + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str()).at("taps").get<std::vector<int>>();
}

std::string LevelScene(int levelNo) {
    char scene[32];
    std::snprintf(scene, sizeof scene, "Scenes/Level_%02d", levelNo);
    return scene;
}

// Three hosts use the same data folder one after the other: Store writes the save, the player runs
// on it, and ReadBack opens it again.
class ResultScreensTest : public ::testing::TestWithParam<ResultCase> {
protected:
    ResultScreensTest() {
        dataDir = (fs::temp_directory_path() / ("cubehook-play-" + std::string(GetParam().name))).string();
        // The folder's name is the same on each run, so a save left by an interrupted run would
        // otherwise be loaded here.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    ~ResultScreensTest() override { fs::remove_all(dataDir); }

    // The host is returned as a temporary and built straight into the caller's variable; its
    // lifetime is the caller's.
    [[nodiscard]] Engine::Testing::Host Boot() const {
        Engine::Testing::HostOptions options;
        options.assetsRoot = CUBEHOOK_ASSETS_DIR;
        options.dataPath = dataDir;
        return Engine::Testing::Host(options);
    }
    // Saves through the game's own entries, so the file has the form the game writes. The host
    // ends with this function, before the player starts its own.
    void Store(const Stored& stored) const {
        Engine::Testing::Host host = Boot();
        Game::CustomSceneManager::LastUnlockedLevel.V(stored.lastUnlockedLevel);
        Game::SettingsSystem::SoundOn.V(stored.soundOn);
        Game::SettingsSystem::VibrationOn.V(stored.vibrationOn);
        Tavro::Save::SaveUtils::SaveAll();
    }
    [[nodiscard]] Stored ReadBack() const {
        Engine::Testing::Host host = Boot();  // a new boot loads the documents from the folder
        // The values are read before the local host is destroyed.
        return {Game::CustomSceneManager::LastUnlockedLevel.V(), Game::SettingsSystem::SoundOn.V(),
                Game::SettingsSystem::VibrationOn.V()};
    }

    std::string dataDir;
};

TEST_P(ResultScreensTest, TheResultButtonLeadsOnAndTheRunIsStored) {
    const ResultCase& c = GetParam();
    // Has to come before the run, which takes its starting level from this folder.
    Store(c.before);

    Play::HeadlessOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    options.scene = "Scenes/Preload";
    options.dataDir = dataDir;
    options.taps = TapsOf(c.script);
    options.resultPresses = 1;
    const Play::HeadlessResult result = Play::HeadlessPlayer::Run(options);

    for (const std::string& error : result.errors) ADD_FAILURE() << "logged: " << error;
    // Fails when the level ended or the run stopped before the script's last tap.
    EXPECT_EQ(result.tapsGiven, static_cast<int>(options.taps.size()));
    const int level = c.before.lastUnlockedLevel;
    EXPECT_EQ(result.scenes, (std::vector<Play::SceneVisit>{{"Scenes/Preload", false},
                                                            {LevelScene(level), true},
                                                            {LevelScene(c.nextLevel), c.nextBehindLoadingScreen}}));

    std::vector<Json> lines;
    for (const std::string& line : result.lines) lines.push_back(Json::parse(line));
    // The opening state, the press and the state after it are the least a run can report; front()
    // below relies on this.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().at("move"), 0);
    EXPECT_EQ(lines.front().at("hud"), "Level " + std::to_string(level));
    EXPECT_EQ(lines.front().at("board").get<std::vector<std::string>>(), BoardOf(level));

    const auto press = std::find_if(lines.begin(), lines.end(), [](const Json& line) { return line.contains("pressed"); });
    // Both checks must stop the test, and in this order: press + 1 exists only if press is not the
    // end, and both are dereferenced below.
    ASSERT_NE(press, lines.end());
    ASSERT_NE(press + 1, lines.end());
    EXPECT_EQ(press->at("pressed"), c.pressed);
    // A case that does not press "Continue" is taken as a lost level.
    EXPECT_EQ(press->at("state"), std::string(c.pressed) == "Continue" ? "LevelComplete" : "LevelFailed");
    const Json& next = *(press + 1);
    EXPECT_EQ(next.at("move"), 0);
    EXPECT_EQ(next.at("state"), "Game");
    EXPECT_EQ(next.at("hud"), "Level " + std::to_string(c.nextLevel));
    EXPECT_EQ(next.at("board").get<std::vector<std::string>>(), BoardOf(c.nextLevel));
    // Only the restart case comes here, going from level 2 to level 2; the whole line is compared,
    // not just the fields checked above.
    if (c.nextLevel == level) {
        EXPECT_EQ(next, lines.front()) << "a restarted level starts as it did the first time";
    }
    EXPECT_EQ(result.finalState, "Game");

    EXPECT_EQ(result.analytics, c.analytics);
    const Stored after = ReadBack();
    // Winning level 3 stores 4, while failing level 2 leaves 2.
    EXPECT_EQ(after.lastUnlockedLevel, c.lastUnlockedAfter);
    EXPECT_EQ(after.soundOn, c.before.soundOn);
    EXPECT_EQ(after.vibrationOn, c.before.vibrationOn);
}

INSTANTIATE_TEST_SUITE_P(
    FromStartUp, ResultScreensTest,
    ::testing::Values(
        // A fresh save: level 1 with its tutorial.
        ResultCase{"FreshSaveWinsLevel1AndContinues", {}, "01_win", "Continue", 2, true,
                   {"level started 1", "level completed 1", "level started 2"}, 2},
        ResultCase{"StoredLevel3WinsAndContinuesWithTheSwitchesOff", {3, false, false}, "03_win", "Continue", 4, true,
                   {"level started 3", "level completed 3", "level started 4"}, 4},
        ResultCase{"StoredLevel2FailsAndRestarts", {2, false, true}, "02_fail", "Restart", 2, false,
                   {"level started 2", "level failed 2", "level started 2"}, 2}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// Every shipped level's winning script, one after the other: the game goes from level to level through Continue,
// and the level after the last repeats the list's scenes from level 5 on.
TEST(PlayThroughTest, TheWinningScriptsCarryTheGameFromTheStartUpSceneToLevel9) {
    // No data folder is given, and nothing is read back after this run.
    Play::HeadlessOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    options.scene = "Scenes/Preload";
    std::vector<Play::SceneVisit> scenes{{"Scenes/Preload", false}};
    // The eight scripts are joined into one list of taps, so a script that leaves taps over or
    // runs short would shift those of the levels after it.
    for (int level = 1; level <= 8; ++level) {
        char script[16];
        std::snprintf(script, sizeof script, "%02d_win", level);
        const std::vector<int> taps = TapsOf(script);
        options.taps.insert(options.taps.end(), taps.begin(), taps.end());
        scenes.push_back({LevelScene(level), true});
    }
    // Level 9 has no scene of its own in the list and opens the scene of level 5.
    scenes.push_back({LevelScene(5), true});
    // One Continue for each of the eight levels won.
    options.resultPresses = 8;
    const Play::HeadlessResult result = Play::HeadlessPlayer::Run(options);

    for (const std::string& error : result.errors) ADD_FAILURE() << "logged: " << error;
    EXPECT_EQ(result.tapsGiven, static_cast<int>(options.taps.size()));
    EXPECT_EQ(result.scenes, scenes);
    ASSERT_FALSE(result.lines.empty());
    const Json last = Json::parse(result.lines.back());
    // The level number counts on while the board is that of level 5.
    EXPECT_EQ(last.at("hud"), "Level 9");
    EXPECT_EQ(last.at("board").get<std::vector<std::string>>(), BoardOf(5));
    // Eight levels give a start and a completion each, and level 9 adds a start: 2 * 8 + 1 = 17.
    // Level n completes at index 2n - 1, so level 8 is at 15 and the start of level 9 at 16.
    ASSERT_EQ(result.analytics.size(), 17u);
    EXPECT_EQ(result.analytics[15], "level completed 8");
    EXPECT_EQ(result.analytics[16], "level started 9");
}

}  // namespace
