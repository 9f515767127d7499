/*
 * Runs the loader through whole scene changes with a scripted load progress and a fixed frame of
 * 0.1 s, so what the player sees can be checked frame by frame. The fixture writes three small
 * scenes to a temporary asset root, and the tests start a load, step the host and then look at the
 * bar, the active scene, the log or a click count. The progress script is static engine state
 * shared between tests, so it is set before a load begins and replaced when the fixture goes.
 */
#include "game/SceneLoaderMono.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "LevelTestAssets.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/testing/Host.h"
#include "engine/ui/Button.h"
#include "game/LevelController.h"
#include "game/LoadingUIMono.h"

namespace {

using Game::LoadingUIMono;
using Game::SceneLoaderMono;

// Logs its destruction, so the order against the next level's creation step shows in the log.
class DestroyLogger : public Engine::SceneComponent {
public:
    void OnDestroy() override { Engine::Log::Info("destroyed " + gameObject()->name); }
    ENGINE_REFLECT(DestroyLogger)
};

}  // namespace

ENGINE_COMPONENT(DestroyLogger, "DestroyLogger");

namespace {

class SceneLoaderMonoTest : public ::testing::Test {
protected:
    // The host member already exists here, because members are built before the body. The scenes
    // only need to be on disk before a test loads them. The Restart button is stretched over the
    // whole canvas, so a tap at the centre is sure to hit it.
    SceneLoaderMonoTest() {
        assets.WriteScene("Old", R"([ { "id": 1, "name": "Old object", "components": [ { "type": "DestroyLogger" } ] } ])");
        assets.WriteScene("Menu", R"([
            { "id": 1, "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" }, { "type": "UIRaycaster" } ] },
            { "id": 2, "name": "Restart", "parent": 1, "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "components": [ { "type": "Image" }, { "type": "Button" } ] } ])");
        assets.WriteScene("Level", R"([ { "id": 1, "name": "Level", "components": [ { "type": "LevelController" } ] } ])");
        Engine::SceneManager::SetAsyncProgressSteps({0.0f, 0.3f, 0.6f});
    }
    // The steps are static and outlive the fixture. Without this call the three-step script would
    // leak into tests that run later in the same process.
    ~SceneLoaderMonoTest() override { Engine::SceneManager::SetAsyncProgressSteps({0.45f, 0.9f}); }

    // Returns -1 when there is no screen or no bar, a value that a real fill between 0 and 1
    // cannot be mistaken for.
    static float Bar() {
        auto* ui = Engine::FindFirst<LoadingUIMono>();
        return ui != nullptr && ui->bar ? ui->bar->fillAmount : -1.0f;
    }

    GameTest::LevelTestAssets assets;
    // Must stay below assets: its initializer calls assets.Root(), and members are built in the
    // order they are declared.
    Engine::Testing::Host host{GameTest::HostOver(assets.Root(), 0.1f)};
};

TEST_F(SceneLoaderMonoTest, BarFollowsTheLoadThenFillsOverHalfASecond) {
    ASSERT_TRUE(host.LoadScene("Old"));
    SceneLoaderMono::LoadScene("Scenes/Level");
    std::vector<float> bars;
    std::vector<std::string> scenes;
    for (int frame = 0; frame < 12; ++frame) {
        host.Step();
        bars.push_back(Bar());
        scenes.push_back(Engine::SceneManager::ActiveScene().name);
    }
    // Screen made, load started, then the scripted 0, 0.3, 0.6 at a quarter; the fill starts at 0.25 and has
    // advanced one frame when first shown; the frame after it is full, the screen goes (-1: none left).
    const std::vector<float> expected = {0.0f, 0.0f, 0.0f, 0.075f, 0.15f, 0.4f, 0.55f, 0.7f, 0.85f, 1.0f, -1.0f, -1.0f};
    // An ASSERT, because the loop below indexes both vectors. The fill adds 0.75 * 0.1 / 0.5 =
    // 0.15 a frame, which gives 0.4, 0.55, 0.7, 0.85 and 1.0.
    ASSERT_EQ(bars.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(bars[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(scenes.back(), "Level");
    EXPECT_EQ(Engine::FindFirst<SceneLoaderMono>(), nullptr);
    EXPECT_FALSE(SceneLoaderMono::IsLoading());
}

TEST_F(SceneLoaderMonoTest, OldSceneIsGoneBeforeTheLevelIsCreated) {
    ASSERT_TRUE(host.LoadScene("Old"));
    SceneLoaderMono::LoadScene("Scenes/Level");
    ASSERT_TRUE(host.StepUntil([] { return Engine::SceneManager::ActiveScene().name == "Level"; }, 20));
    // The loader and its screen came along.
    EXPECT_NE(Engine::FindFirst<SceneLoaderMono>(), nullptr);
    EXPECT_NE(Engine::FindFirst<LoadingUIMono>(), nullptr);

    std::vector<std::string> order;
    for (const auto& line : host.LogLines())
        if (line.message.starts_with("destroyed ") || line.message.starts_with("Number Of Entities"))
            order.push_back(line.message);
    // Comparing the whole list checks the order and also that neither line was logged twice.
    EXPECT_EQ(order, (std::vector<std::string>{"destroyed Old object", "Number Of Entities: 0"}));
}

TEST_F(SceneLoaderMonoTest, TheLoadingScreenTakesThePointer) {
    ASSERT_TRUE(host.LoadScene("Menu"));
    auto* button = Engine::FindFirst<Engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    const Engine::Vector2 centre{540.0f, 960.0f};
    auto tap = [&] {
        host.MouseDown(centre);
        host.Step();
        host.MouseUp(centre);
        host.Step();
    };
    tap();
    // Without this check the test would pass even if the tap missed the button.
    ASSERT_EQ(clicks, 1);  // the button is reachable without a loading screen

    SceneLoaderMono::LoadScene("Scenes/Level");
    // One frame creates the loading screen. The two frames of the tap then fall where the bar
    // still stands at 0, early in the load.
    host.Step();
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneLoaderMonoTest, ASecondRequestWhileLoadingIsIgnored) {
    ASSERT_TRUE(host.LoadScene("Old"));
    int levelsCreated = 0;
    const auto token = Game::LevelController::StepTrace().Subscribe([&](std::string_view step) {
        if (step == "Inject<LevelState>") ++levelsCreated;
    });
    SceneLoaderMono::LoadScene("Scenes/Level");
    host.Step(2);
    SceneLoaderMono::LoadScene("Scenes/Level");
    EXPECT_EQ(host.LogLinesContaining("A scene is loading already", Engine::LogType::Warning).size(), 1u);
    host.Step(15);
    // The trace is static and the handler holds a reference to the local counter, so it must be
    // removed before the test returns.
    Game::LevelController::StepTrace().Unsubscribe(token);
    EXPECT_EQ(levelsCreated, 1);
    EXPECT_FALSE(SceneLoaderMono::IsLoading());
}

}  // namespace
