// The HUD, the settings panel, haptics and the result-screen buttons, over the shipped templates.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameTestSupport.h"
#include "bridge/GameObjectEntityCreation.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/Application.h"
#include "engine/Lifetime.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/testing/Host.h"
#include "game/AnimC.h"
#include "game/CustomSceneManager.h"
#include "game/GameUISystem.h"
#include "game/LevelEndUISystem.h"
#include "game/LevelEvents.h"
#include "game/LevelState.h"
#include "game/LoadingUIMono.h"
#include "game/SettingsSystem.h"
#include "game/Vibration.h"

namespace {

using Game::SettingsSystem;
using Game::SettingsUIComp;
using Tavro::Ecs::Entity;
using Tavro::UI::ButtonMono;

// Puts the shipped UI templates into a small world, clicks their buttons and runs a single system
// by hand, so the panel and haptics tests need no level scene. The level state and events are
// injected by the fixture, which lets a test read and set what the systems see. Tests about
// restarting or continuing also load a scene and step the host, since the scene change shows only
// after a host frame. The sound and vibration switches are static, so tests that leave one off
// must turn it back on.
Engine::Testing::HostOptions Options(std::string dataPath = {}) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/assets";
    options.dataPath = std::move(dataPath);
    return options;
}

class LevelUITest : public ::testing::Test {
protected:
    // The haptics and analytics recorders belong to the process, so they are reset here and again
    // in the destructor.
    LevelUITest() {
        GameTest::RegisterTypes();
        world->Inject(levelState);
        world->Inject(levelEvents);
        Engine::Haptics::ResetForTests();
        Engine::PublisherAnalytics::ResetForTests();
    }
    ~LevelUITest() override {
        Engine::Haptics::ResetForTests();
        Engine::PublisherAnalytics::ResetForTests();
    }

    // A template without a live entity is reported with its path, but the test goes on: the fatal
    // assertions need a function that returns void.
    Entity Make(const char* templatePath) {
        const Entity e = Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(
            *world, Engine::Resources::Load(templatePath));
        EXPECT_TRUE(e.IsAlive()) << templatePath;
        return e;
    }
    // A click through the engine button, seen by the systems in this frame and gone after it.
    template <class System>
    void ClickAndRun(const Engine::Ref<ButtonMono>& button) {
        // A refused click ends only this helper, not the test that called it.
        ASSERT_TRUE(button->buttons.at(0)->Click());
        systems.Get<System>().Update();
        // Left set, the flag would make the next Update act on the same click again.
        button->clicked = false;
    }
    // Usable only after the test has assigned panel.
    SettingsUIComp& Panel() { return panel.GetComponent<SettingsUIComp>(); }

    // The order of the members matters: the systems refer to the world, so they are built after it
    // and destroyed before it, and the host outlives both.
    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Tavro::Ecs::SystemManager systems{*world};
    std::shared_ptr<Game::LevelState> levelState = std::make_shared<Game::LevelState>();
    std::shared_ptr<Game::LevelEvents> levelEvents = std::make_shared<Game::LevelEvents>();
    Entity panel;
};

TEST_F(LevelUITest, TheSettingsButtonPausesAndResumesWithTheRevealAndHideStates) {
    panel = Make("Level/SettingsPanel");
    std::vector<bool> raised;
    // Keeps each raised value, so the final comparison shows one event per click and their order.
    levelEvents->onPause = [&](bool paused) { raised.push_back(paused); };
    Engine::Animator& animator = *Panel().animator;

    ClickAndRun<SettingsSystem>(Panel().settingsButton);
    EXPECT_TRUE(levelState->paused);
    // A step of zero time lets the animator enter the requested state without playing any of it.
    animator.Advance(0.0f);
    EXPECT_TRUE(animator.IsState(0, AnimC::StateHash::Base_Layer_SettingsReveal));

    ClickAndRun<SettingsSystem>(Panel().settingsButton);
    EXPECT_FALSE(levelState->paused);
    animator.Advance(0.0f);
    EXPECT_TRUE(animator.IsState(0, AnimC::StateHash::Base_Layer_SettingsHide));
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(LevelUITest, TheSwitchesActOnlyWhileThePanelIsOpen) {
    panel = Make("Level/SettingsPanel");
    // Brings icons and volume in line with the switches, which the comparisons below start from.
    systems.Get<SettingsSystem>().UpdateSettingsButtons();
    const Engine::Color on = Panel().enabledSettingsIconColor;
    const Engine::Color off = Panel().disabledSettingsIconColor;
    // With equal colours the icon checks could not tell on from off.
    ASSERT_NE(on, off);
    EXPECT_EQ(Panel().soundSettingsIcon->color, on);
    EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 1.0f);

    // Closed: nothing changes.
    ClickAndRun<SettingsSystem>(Panel().soundButton);
    ClickAndRun<SettingsSystem>(Panel().vibrationButton);
    ClickAndRun<SettingsSystem>(Panel().policyButton);
    EXPECT_TRUE(SettingsSystem::SoundOn.V());
    EXPECT_TRUE(SettingsSystem::VibrationOn.V());
    EXPECT_TRUE(Engine::PublisherAnalytics::Recorder().Calls().empty());

    // Opening and switching in one frame: the pause comes first, so the switch acts.
    ASSERT_TRUE(Panel().settingsButton->buttons.at(0)->Click());
    ASSERT_TRUE(Panel().vibrationButton->buttons.at(0)->Click());
    systems.Get<SettingsSystem>().Update();
    // Both clicks were meant for one Update, so ClickAndRun could not be used and the flags are
    // dropped by hand.
    Panel().settingsButton->clicked = Panel().vibrationButton->clicked = false;
    EXPECT_TRUE(levelState->paused);
    EXPECT_FALSE(SettingsSystem::VibrationOn.V());
    EXPECT_EQ(Panel().vibrationSettingsIcon->color, off);

    // The panel is still open, so each click flips the switch: the volume goes from 1 to 0 and
    // back to 1.
    ClickAndRun<SettingsSystem>(Panel().soundButton);
    EXPECT_FALSE(SettingsSystem::SoundOn.V());
    EXPECT_EQ(Panel().soundSettingsIcon->color, off);
    EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 0.0f);
    ClickAndRun<SettingsSystem>(Panel().soundButton);
    EXPECT_TRUE(SettingsSystem::SoundOn.V());
    EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 1.0f);

    ClickAndRun<SettingsSystem>(Panel().policyButton);
    EXPECT_EQ(Engine::PublisherAnalytics::Recorder().Descriptions(), std::vector<std::string>{"privacy view"});
}

// Two hosts, one after the other over the same data folder, stand for two runs of the player. The
// fixture is not used, as it would keep a host of its own alive throughout.
TEST(LevelUIRestartTest, TheSoundSwitchOutlivesARestartOfThePlayer) {
    GameTest::RegisterTypes();
    const auto dataPath = std::filesystem::temp_directory_path() / ("cubehook-sound-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would bring in its own saved settings.
    std::filesystem::remove_all(dataPath);
    {
        // The inner block destroys this host before the second one is built.
        Engine::Testing::Host host{Options(dataPath.string())};
        ASSERT_TRUE(host.LoadScene("Scenes/Level_01"));
        SettingsSystem::SoundOn.V(false);
        Engine::Application::NotifyQuit();  // the auto-save writes the document
    }
    {
        Engine::Testing::Host host{Options(dataPath.string())};
        Tavro::Ecs::World world(64);
        Tavro::Ecs::SystemManager systems(world);
        (void)Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(world,
                                                                     Engine::Resources::Load("Level/SettingsPanel"));
        // Turns the restored switch into the volume: off gives 0.
        systems.Get<SettingsSystem>().UpdateSettingsButtons();
        EXPECT_FALSE(SettingsSystem::SoundOn.V());
        EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 0.0f);
        // The switch is static, so later tests would otherwise start without sound.
        SettingsSystem::SoundOn.V(true);
    }
    std::filesystem::remove_all(dataPath);
}

TEST_F(LevelUITest, HapticsPlayOnlyWithTheSwitchOnAndTheRepeatingOneEveryTenthOfASecond) {
    struct Case {
        bool supported;
        bool vibrationOn;
        bool oneShotPlays;
    };
    // A one-shot needs both support and the switch, so each of the last two cases takes away one
    // of them.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "supported " << c.supported << ", vibration " << c.vibrationOn);
        Engine::Haptics::ResetForTests();
        Engine::Haptics::Recorder().SetSupported(c.supported);
        SettingsSystem::VibrationOn.V(c.vibrationOn);
        EXPECT_EQ(Game::Vibration::HapticOn(), c.oneShotPlays);
        Game::Vibration::PlayHaptic(Engine::HapticType::MediumImpact);
        EXPECT_EQ(Engine::Haptics::Recorder().Calls().size(), c.oneShotPlays ? 1u : 0u);

        // Held for 0.625 s in frames of 1/64 s; the device's support is not asked.
        Engine::Haptics::Recorder().Clear();
        // Time left on the shared timer by the case before would shift the count.
        Game::Vibration::RepeatTimer().Restart();
        for (int frame = 0; frame < 40; ++frame)
            Game::Vibration::PlayRepeatingHaptic(Engine::HapticType::HeavyImpact, 1.0f / 64.0f);
        const auto& calls = Engine::Haptics::Recorder().Calls();
        // One call per tenth of a second gives 6 in 0.625 s. The unsupported case expects 6 as
        // well; only the switch brings it to 0.
        EXPECT_EQ(calls.size(), c.vibrationOn ? 6u : 0u);
        for (const auto& call : calls) {
            EXPECT_EQ(call.type, Engine::HapticType::HeavyImpact);
            EXPECT_FALSE(call.fallbackToVibration);
        }
    }
    // The last case leaves the switch on, but it is set again so that later tests do not depend on
    // the order of the cases.
    SettingsSystem::VibrationOn.V(true);
}

TEST_F(LevelUITest, TheHudShowsTheLevelNumberAndItsRestartReloadsWithoutAnEvent) {
    ASSERT_TRUE(host.LoadScene("Scenes/Level_01"));
    const auto scene = Engine::SceneManager::ActiveScene().handle;
    // Number 12 over the scene of level 1 shows that the two are independent; the restart has to
    // keep both.
    Game::CustomSceneManager::CurrentLevelNo(12);
    // Drops the start event of the load above, so that only what the restart causes is compared.
    Engine::PublisherAnalytics::Recorder().Clear();
    const Entity hud = Make("Level/HUD");
    systems.Get<Game::GameUISystem>().UpdateLevelNo();
    EXPECT_EQ(hud.GetComponent<Game::GameUIComp>().levelNoText->text, "Level 12");

    levelState->paused = true;  // the HUD acts also while paused
    ClickAndRun<Game::GameUISystem>(hud.GetComponent<Game::GameUIComp>().restartButton);
    // The new scene is in place after one host frame.
    host.Step();
    EXPECT_NE(Engine::SceneManager::ActiveScene().handle, scene);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().path, "Scenes/Level_01");
    EXPECT_EQ(Game::CustomSceneManager::CurrentLevelNo(), 12);
    // Only the reloaded level's start.
    EXPECT_EQ(Engine::PublisherAnalytics::Recorder().Descriptions(), std::vector<std::string>{"level started 12"});
}

TEST_F(LevelUITest, RestartSendsTheFailEventAndReloads) {
    ASSERT_TRUE(host.LoadScene("Scenes/Level_03"));
    const auto scene = Engine::SceneManager::ActiveScene().handle;
    Game::CustomSceneManager::CurrentLevelNo(3);
    Engine::PublisherAnalytics::Recorder().Clear();
    const Entity screen = Make("Level/LevelFailed");
    ClickAndRun<Game::LevelEndUISystem>(screen.GetComponent<Game::RestartButtonComp>().buttonMono);
    host.Step();
    EXPECT_NE(Engine::SceneManager::ActiveScene().handle, scene);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().path, "Scenes/Level_03");
    // Unlike the HUD's restart, this one reports the failure, and does so before the reloaded
    // level reports its start.
    EXPECT_EQ(Engine::PublisherAnalytics::Recorder().Descriptions(), (std::vector<std::string>{"level failed 3", "level started 3"}));
}

TEST_F(LevelUITest, ContinueSendsTheCompletionOnceAndLoadsTheLastUnlockedLevelBehindTheLoadingScreen) {
    ASSERT_TRUE(host.LoadScene("Scenes/Level_03"));
    Game::CustomSceneManager::CurrentLevelNo(3);
    // Differs from the current level, so the test can tell that Continue goes by the last unlocked
    // one.
    Game::CustomSceneManager::LastUnlockedLevel.V(4);
    Engine::PublisherAnalytics::Recorder().Clear();
    const Entity screen = Make("Level/LevelComplete");
    const auto button = screen.GetComponent<Game::ContinueButtonComp>().buttonMono;
    ClickAndRun<Game::LevelEndUISystem>(button);
    // The number moves on within the click's own update, yet the completion below still names
    // level 3, so that event has to be sent first.
    EXPECT_EQ(Game::CustomSceneManager::CurrentLevelNo(), 4);
    host.Step();
    EXPECT_NE(Engine::FindFirst<Game::LoadingUIMono>(), nullptr);
    EXPECT_TRUE(host.StepUntil([] { return Engine::SceneManager::ActiveScene().path == "Scenes/Level_04"; }, 300));
    // Waited for separately, because the loading screen may go in a later frame than the scene
    // switch.
    EXPECT_TRUE(host.StepUntil([] { return Engine::FindFirst<Game::LoadingUIMono>() == nullptr; }, 300));
    EXPECT_EQ(Engine::PublisherAnalytics::Recorder().Descriptions(), (std::vector<std::string>{"level completed 3", "level started 4"}));
}

}  // namespace
