/*
 * Drives a LevelController inside a test host and checks what it does when created and on each
 * frame. Tests write a small JSON scene, load it, and read the result from two places: the objects
 * injected into the controller's world, and the step names it announces through StepTrace, which
 * StepRecorder collects. The announced names pin the order of injection, system start and frame
 * work, so adding or moving a system in the controller changes the lists here. Pause and the count
 * of fixed steps per frame are checked by stepping the host.
 */
#include "game/LevelController.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "LevelTestAssets.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "game/GameSettings.h"
#include "game/LevelEvents.h"
#include "game/LevelSettings.h"
#include "game/LevelState.h"
#include "game/PrefabReferences.h"

namespace {

using Game::LevelController;

constexpr std::string_view kController = R"({ "id": 1, "name": "Level", "components": [ { "type": "LevelController" } ] })";

// The scene's objects as JSON: the controller, then `extra`.
std::string Scene(std::string_view extra = {}) {
    std::string json = "[ " + std::string(kController);
    if (!extra.empty()) json += ", " + std::string(extra);
    return json + " ]";
}

// Records every step the controller announces while it lives.
class StepRecorder {
public:
    // StepTrace is static, so a recorder can subscribe before any controller exists. steps is
    // declared ahead of token_ and is therefore ready before the subscription can deliver; the
    // lambda holds this, which is why copying is ruled out and the destructor unsubscribes.
    StepRecorder() : token_(LevelController::StepTrace().Subscribe([this](std::string_view s) { steps.emplace_back(s); })) {}
    ~StepRecorder() { LevelController::StepTrace().Unsubscribe(token_); }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;
    std::vector<std::string> steps;

private:
    std::uint64_t token_;
};

class LevelControllerTest : public ::testing::Test {
protected:
    // Writes the scene, loads it and hands back its controller. EXPECT is used because ASSERT
    // needs a function that returns void.
    LevelController& Load(std::string_view name, std::string_view extra = {}) {
        assets.WriteScene(name, Scene(extra));
        EXPECT_TRUE(host.LoadScene(name));
        auto* controller = Engine::FindFirst<LevelController>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // Must stay ahead of host: the host is built over this folder and, being declared later, is
    // torn down first.
    GameTest::LevelTestAssets assets;
    Engine::Testing::Host host{GameTest::HostOver(assets.Root())};
};

TEST_F(LevelControllerTest, CreationInjectsTheLevelObjectsInOrder) {
    // Created before Load, since the injections and Awake calls run while the scene loads.
    StepRecorder recorder;
    LevelController& controller = Load("Plain");
    // All five injections come before the first Awake, so a system can fetch any of them as it
    // starts.
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"Inject<LevelState>", "Inject<PrefabReferences>",
                                                        "Inject<LevelEvents>", "Inject<LevelSettings>",
                                                        "Inject<GameSettings>", "ItemGridPlacementSystem::Awake",
                                                        "GridFallSystem::Awake", "CameraMovementSystem::Awake",
                                                        "MoveCountSystem::Awake", "ProjectionSystem::Awake",
                                                        "GameStartSystem::Awake", "VerletSystem::Awake",
                                                        "SettingsSystem::UpdateSettingsButtons",
                                                        "GameUISystem::UpdateLevelNo",
                                                        "LevelEndDetectionSystem::Awake", "ObjectiveSystem::Awake"}));
    auto& world = *controller.world;
    EXPECT_NE(world.GetInjection<Game::LevelState>(), nullptr);
    EXPECT_NE(world.GetInjection<Game::LevelEvents>(), nullptr);
    EXPECT_EQ(world.GetInjection<Game::PrefabReferences>(), nullptr);  // unset: injected as nothing
}

TEST_F(LevelControllerTest, WithoutAuthoredSettingsTheDefaultsPlay) {
    LevelController& controller = Load("Plain");
    const auto level = controller.world->GetInjection<Game::LevelSettings>();
    const auto game = controller.world->GetInjection<Game::GameSettings>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(level->moveCount, 10);
    EXPECT_TRUE(level->objectives.empty());
    EXPECT_FLOAT_EQ(game->inputSpeed, 20.0f);
    EXPECT_FLOAT_EQ(game->blastDelay, 0.3f);
    EXPECT_FLOAT_EQ(game->delayAfterBlast, 0.5f);
}

TEST_F(LevelControllerTest, AuthoredSettingsAndTemplatesAreInjected) {
    // The settings sit on an object of their own, which shows that the controller looks for them
    // beyond its own components.
    auto& controller = Load("Authored", R"({ "id": 2, "name": "Settings", "components": [
        { "type": "LevelSettingsMono", "levelSettings": { "moveCount": 7, "objectives": [ { "count": 4 } ] } },
        { "type": "GameSettingsMono", "gameSettings": { "inputSpeed": 12.5 } },
        { "type": "PrefabReferences" } ] })");
    EXPECT_EQ(controller.world->GetInjection<Game::LevelSettings>()->moveCount, 7);
    ASSERT_EQ(controller.world->GetInjection<Game::LevelSettings>()->objectives.size(), 1u);
    EXPECT_FLOAT_EQ(controller.world->GetInjection<Game::GameSettings>()->inputSpeed, 12.5f);
    // The controller's template holder is authored on the controller; the scene's copy is not picked up.
    EXPECT_EQ(controller.world->GetInjection<Game::PrefabReferences>(), nullptr);
}

TEST_F(LevelControllerTest, LogsTheNumberOfRegisteredObjects) {
    std::string objects;
    for (int i = 0; i < 37; ++i) {
        if (i > 0) objects += ", ";
        // Id 1 belongs to the controller, so the 37 objects take 2 to 38. The controller carries
        // no GameObjectEntity and is not in the count.
        objects += R"({ "id": )" + std::to_string(i + 2) + R"(, "name": "E", "components": [ { "type": "GameObjectEntity" } ] })";
    }
    Load("ThirtySeven", objects);
    EXPECT_EQ(host.LogLinesContaining("Number Of Entities: 37", Engine::LogType::Info).size(), 1u);
}

TEST_F(LevelControllerTest, PauseStopsTheGameplaySystemsOnly) {
    LevelController& controller = Load("Plain");
    // One frame passes before recording starts, so the list shows an ordinary frame and not the
    // first one.
    host.Step();
    StepRecorder recorder;
    host.Step();
    // Compared in order: the Update steps, then the fixed step and the rope's rendering, then the
    // late steps with destruction last.
    EXPECT_EQ(recorder.steps,
              (std::vector<std::string>{"SettingsSystem::Update", "UISystem::Update", "GameUISystem::Update",
                                        "GridFallSystem::Update", "HookInputFollowSystem::Update",
                                        "HookAndReleaseSystem::Update", "ProjectionSystem::Update",
                                        "FallingNeighborSystem::Update", "CameraMovementSystem::Update",
                                        "ObjectiveSystem::Update", "LevelEndDetectionSystem::Update",
                                        "LevelEndUISystem::Update",
                                        "TweenSystem::Update", "CoroutineSystem::Update", "GameInputSystem::Update",
                                        "VerletSystem::FixedUpdate", "VerletRenderSystem::Update",
                                        "UISystem::LateUpdate", "DestroySystem::LateUpdate"}));

    controller.world->GetInjection<Game::LevelState>()->paused = true;
    recorder.steps.clear();
    // Two frames, to show that the pause holds beyond the first. Twelve of the nineteen steps drop
    // out, tweens, coroutines and input among them.
    host.Step(2);
    // The rope goes on while paused.
    const std::vector<std::string> pausedFrame = {"SettingsSystem::Update", "UISystem::Update",
                                                  "GameUISystem::Update", "VerletSystem::FixedUpdate",
                                                  "VerletRenderSystem::Update", "UISystem::LateUpdate",
                                                  "DestroySystem::LateUpdate"};
    std::vector<std::string> twoFrames = pausedFrame;
    twoFrames.insert(twoFrames.end(), pausedFrame.begin(), pausedFrame.end());
    EXPECT_EQ(recorder.steps, twoFrames);
}

}  // namespace

// Each fixed-step count needs its own host: the count per frame is a boot option.
class LevelControllerFixedStepTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelControllerFixedStepTest, PublishesTheFixedStepsOfTheFrame) {
    GameTest::LevelTestAssets assets;
    assets.WriteScene("Plain", Scene());
    Engine::Testing::Host host{GameTest::HostOver(assets.Root(), 1.0f / 64.0f, GetParam())};
    ASSERT_TRUE(host.LoadScene("Plain"));
    auto* controller = Engine::FindFirst<LevelController>();
    ASSERT_NE(controller, nullptr);
    host.Step(3);
    // The count is that of a single frame: with 3 fixed steps, three frames leave 3, not 9.
    EXPECT_EQ(controller->world->GetInjection<Game::LevelState>()->nFixedUpdateCall, GetParam());
    EXPECT_EQ(controller->fixedUpdateCounter, 0);  // cleared by the late step
}

// 0 covers a frame without a fixed step, which must publish 0 and not keep an older count; 3
// covers several in one frame.
INSTANTIATE_TEST_SUITE_P(Counts, LevelControllerFixedStepTest, ::testing::Values(0, 1, 3));
