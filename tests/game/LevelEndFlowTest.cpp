// The level's end through a built level scene and its own controller: the fail screen and Restart, the win with
// input refused and Continue, and the settings panel and HUD of the scene.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "LevelTestAssets.h"
#include "ecs/FilterExtensions.h"
#include "engine/Lifetime.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/services/PublisherAnalytics.h"
#include "game/CustomSceneManager.h"
#include "game/GameUISystem.h"
#include "game/HookComp.h"
#include "game/LevelController.h"
#include "game/LevelEndDetectionSystem.h"
#include "game/LevelEndUISystem.h"
#include "game/LevelState.h"
#include "game/LoadingUIMono.h"
#include "game/MoveCountSystem.h"
#include "game/SettingsSystem.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "input/FingerManagerMono.h"

namespace {

using GameState = Game::LevelState::GameState;
using Tavro::Ecs::Entity;
using Tavro::Ecs::FilterExtensions::Q;

// Steps a loaded level scene frame by frame and checks how it ends, pauses and resumes. The static
// helpers look the controller up again on each call, so they go on working after a reload has
// replaced it together with its world and state. The win and fail tests go through Start, which
// waits out the slide-in and empties the analytics and sound records they later compare. Windows
// and buttons are reached by component type through the world's queries, and clicks go through the
// engine buttons.
class LevelEndFlowTest : public ::testing::Test {
protected:
    LevelEndFlowTest() {
        GameTest::RegisterTypes();
        Engine::PublisherAnalytics::ResetForTests();
        // The instance is static and may still be there from an earlier test, so it is made only
        // when absent.
        if (Tavro::Input::FingerManagerMono::instance.Get() == nullptr)
            Tavro::Input::FingerManagerMono::InitRuntime();
    }
    // The recorder is shared by the whole process; resetting it on both sides keeps recorded calls
    // from passing between tests.
    ~LevelEndFlowTest() override { Engine::PublisherAnalytics::ResetForTests(); }

    // Callable only while a scene with a controller is loaded, because the result is dereferenced
    // at once.
    [[nodiscard]] static Game::LevelController& Controller() { return *Engine::FindFirst<Game::LevelController>(); }
    [[nodiscard]] static Tavro::Ecs::World& World() { return *Controller().world; }
    [[nodiscard]] static Game::LevelState& State() { return *World().GetInjection<Game::LevelState>(); }
    // Loads a level scene and waits for the end of its slide-in.
    void Start(const char* scene) {
        ASSERT_TRUE(host.LoadScene(scene));
        // 200 frames of 1/64 s are about 3.1 s, well over the one-second slide-in.
        ASSERT_TRUE(host.StepUntil([] { return State().state == GameState::Game; }, 200));
        // Loading has already recorded a "level started" event; without this the exact lists below
        // would begin with it.
        Engine::PublisherAnalytics::Recorder().Clear();
        Engine::Audio::ClearPlayedSounds();
    }
    template <class C>
    [[nodiscard]] static Engine::Ref<Tavro::UI::ButtonMono> ButtonOf() {
        // Stays null when no entity carries C, which is how the tests tell that a screen is not
        // up.
        Engine::Ref<Tavro::UI::ButtonMono> button;
        Q(World()).For([&](C& comp) { button = comp.buttonMono; });
        return button;
    }
    // A press on column x of the window's entry row, lifted at once: a shot when the level takes input.
    void Tap(int x) {
        Tavro::Grid::GridComp grid;
        Q(World()).For([&](Tavro::Grid::GridComp& g) { grid = g; });
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreen(grid.GridPosToWorldPos({x, 0}));
        host.MouseDown({p.x, p.y});
        host.Step(2);
        // Lifting at the point of the press keeps the aim on column x; the shot is fired in the
        // frame that follows.
        host.MouseUp({p.x, p.y});
        host.Step();
    }
    // The lift first gives the hook ReleaseHookComp, and MoveHookComp marks it while it travels,
    // so either one counts as a shot.
    [[nodiscard]] static bool HookShot() {
        return !Q(World()).Include<Game::HookComp, Game::ReleaseHookComp>().IsEmpty() ||
               !Q(World()).Include<Game::HookComp, Game::MoveHookComp>().IsEmpty();
    }

    // Members are built before the constructor's body, so the host already exists when the types
    // are registered.
    Engine::Testing::Host host{GameTest::HostOver(CUBEHOOK_ASSETS_DIR)};
};

TEST_F(LevelEndFlowTest, OutOfMovesTheFailScreenComesAndRestartReloadsWithTheFailEvent) {
    // Events and HUD take the level number from here, not from the scene's name, so the two are
    // set to match.
    Game::CustomSceneManager::CurrentLevelNo(2);
    Start("Scenes/Level_02");
    // Emptying the counter replaces playing out the moves; the level's own systems must notice it
    // within 60 frames, just under a second.
    Q(World()).Singleton<Game::MoveCountComp>().ref1().moveCount = 0;
    ASSERT_TRUE(host.StepUntil([] { return State().state == GameState::LevelFailed; }, 60));
    ASSERT_TRUE(host.StepUntil([] { return ButtonOf<Game::RestartButtonComp>() != nullptr; }, 40));
    EXPECT_EQ(ButtonOf<Game::ContinueButtonComp>(), nullptr);

    // A restart loads the same path again, so only the handle tells the new scene from the old
    // one.
    const int scene = Engine::SceneManager::ActiveScene().handle;
    ASSERT_TRUE(ButtonOf<Game::RestartButtonComp>()->buttons.at(0)->Click());
    host.Step(2);
    EXPECT_NE(Engine::SceneManager::ActiveScene().handle, scene);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().path, "Scenes/Level_02");
    EXPECT_EQ(Engine::PublisherAnalytics::Recorder().Descriptions(),
              (std::vector<std::string>{"level failed 2", "level started 2"}));
    // Read from the reloaded level's state, not from the one that failed.
    EXPECT_FALSE(State().paused);
}

TEST_F(LevelEndFlowTest, AfterTheWinInputIsRefusedAndContinueLoadsTheNextLevelOnce) {
    Game::CustomSceneManager::CurrentLevelNo(2);
    // The last unlocked level equals the current one, so this win has to raise it from 2 to 3.
    Game::CustomSceneManager::LastUnlockedLevel.V(2);
    Start("Scenes/Level_02");
    Controller().sm->Get<Game::LevelEndDetectionSystem>().triggerLevelComplete = true;  // the C cheat
    host.Step();
    EXPECT_EQ(State().state, GameState::LevelComplete);
    // The unlock is already stored in the frame of the win, before Continue is clicked.
    EXPECT_EQ(Game::CustomSceneManager::LastUnlockedLevel.V(), 3);

    // The same tap does fire in a level that is in play, as the last test shows, so no shot here
    // means the input was refused.
    Tap(2);
    EXPECT_FALSE(HookShot());
    ASSERT_TRUE(host.StepUntil([] { return ButtonOf<Game::ContinueButtonComp>() != nullptr; }, 40));
    ASSERT_FALSE(Engine::Audio::PlayedSounds().empty());
    EXPECT_EQ(Engine::Audio::PlayedSounds().back().clip, "LevelComplete");

    ASSERT_TRUE(ButtonOf<Game::ContinueButtonComp>()->buttons.at(0)->Click());
    EXPECT_TRUE(host.StepUntil([] { return Engine::FindFirst<Game::LoadingUIMono>() != nullptr; }, 5));
    EXPECT_TRUE(host.StepUntil([] { return Engine::SceneManager::ActiveScene().path == "Scenes/Level_03"; }, 300));
    EXPECT_TRUE(host.StepUntil([] { return Engine::FindFirst<Game::LoadingUIMono>() == nullptr; }, 300));
    EXPECT_EQ(Game::CustomSceneManager::CurrentLevelNo(), 3);
    // The whole list is compared, so a second completion or start event would fail here.
    EXPECT_EQ(Engine::PublisherAnalytics::Recorder().Descriptions(),
              (std::vector<std::string>{"level completed 2", "level started 3"}));
}

TEST_F(LevelEndFlowTest, TheScenesPanelPausesThePlayAndTheHudShowsTheLevel) {
    Game::CustomSceneManager::CurrentLevelNo(12);
    // Loaded without Start, because the panel has to open while the slide-in is still running.
    ASSERT_TRUE(host.LoadScene("Scenes/Level_02"));
    Game::GameUIComp hud;
    Q(World()).For([&](Game::GameUIComp& h) { hud = h; });
    ASSERT_NE(hud.levelNoText, nullptr);
    EXPECT_EQ(hud.levelNoText->text, "Level 12");

    Engine::Ref<Tavro::UI::ButtonMono> settings;
    Q(World()).For([&](Game::SettingsUIComp& panel) { settings = panel.settingsButton; });
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->buttons.at(0)->Click());
    host.Step();
    ASSERT_TRUE(State().paused);
    // The slide-in routine stands still: the level stays in Start however long the panel is open.
    host.Step(200);
    // The slide-in takes about 65 frames when it runs, so 200 would have ended it without the
    // pause.
    EXPECT_EQ(State().state, GameState::Start);
    ASSERT_TRUE(settings->buttons.at(0)->Click());
    host.Step();
    EXPECT_FALSE(State().paused);
    EXPECT_TRUE(host.StepUntil([] { return State().state == GameState::Game; }, 200));
    Tap(2);
    EXPECT_TRUE(HookShot()) << "the resumed level takes input again";
}

}  // namespace
