// A whole hook shot through a built level scene, driven by the scene's own controller from scripted mouse samples:
// aim by dragging, fire by lifting, the take, the return, a second shot that puts the cubes and costs a move.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "LevelTestAssets.h"
#include "bridge/TransformComp.h"
#include "ecs/FilterExtensions.h"
#include "engine/Lifetime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/LevelController.h"
#include "game/LevelState.h"
#include "game/MoveCountSystem.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "input/FingerManagerMono.h"
#include "levelbuilder/LevelBuilder.h"

namespace {

using LevelBuilder::Json;
using Tavro::Ecs::Entity;
using Tavro::Ecs::FilterExtensions::Q;

const std::string kAssets = CUBEHOOK_ASSETS_DIR;

// Level 1 as built, without its tutorial (which would hold the finger back). Until the level scenes carry a HUD,
// a stand-in counter label gives the move count its text.
std::string LevelOneObjects() {
    std::ifstream in(kAssets + "/levels/01.level.json");
    Json description = Json::parse(in);
    description.erase("tutorial");
    const auto palette = LevelBuilder::Palette::Load(kAssets + "/levels/palette.json");
    Json scene = LevelBuilder::SceneBuilder(kAssets, palette)
                     .Build(LevelBuilder::LevelDescription::Parse(description.dump(), "01.level.json"));
    Json& objects = scene["objects"];
    long long maxId = 0;
    bool hasCounter = false;
    for (const Json& o : objects) {
        maxId = std::max(maxId, o["id"].get<long long>());
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", std::string()) == "MoveCountSerialized") hasCounter = true;
    }
    if (!hasCounter) {
        objects.push_back({{"id", maxId + 1}, {"name", "Counter Canvas"},
                           {"components", Json::array({{{"type", "Canvas"}, {"renderMode", 0}}})}});
        objects.push_back(
            {{"id", maxId + 2},
             {"name", "Counter"},
             {"parent", maxId + 1},
             {"rect", Json::object()},
             {"components",
              Json::array({{{"type", "GameObjectEntity"}},
                           {{"type", "MoveCountSerialized"},
                            {"component", {{"moveCountText", {{"ref", maxId + 2}, {"component", "Text"}}}}}},
                           {{"type", "Text"}}})}});
    }
    return objects.dump();
}

class LevelShotTest : public ::testing::Test {
protected:
    LevelShotTest() {
        GameTest::RegisterTypes();
        assets.WriteScene("Level_Shot", LevelOneObjects());
        if (Tavro::Input::FingerManagerMono::instance.Get() == nullptr)
            Tavro::Input::FingerManagerMono::InitRuntime();
    }

    [[nodiscard]] Tavro::Ecs::World& World() { return *Engine::FindFirst<Game::LevelController>()->world; }
    [[nodiscard]] Tavro::Grid::GridComp Grid() {
        Tavro::Grid::GridComp grid;
        Q(World()).For([&](Tavro::Grid::GridComp& g) { grid = g; });
        return grid;
    }
    [[nodiscard]] Entity Hook() {
        Entity hook;
        Q(World()).Include<Game::HookComp>().For([&](Entity e) { hook = e; });
        return hook;
    }
    [[nodiscard]] std::vector<Entity> Carried() { return *Hook().GetComponent<Game::HookComp>().carryingEntities; }
    [[nodiscard]] Game::MoveCountComp& Moves() { return Q(World()).Singleton<Game::MoveCountComp>().ref1(); }
    [[nodiscard]] Engine::Vector2 ScreenAt(int x, int y) {
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreen(Grid().GridPosToWorldPos({x, y}));
        return {p.x, p.y};
    }

    /// Press over column `from`, drag to column `to` over a few frames, lift there.
    void DragAndLift(int from, int to, int row) {
        host.MouseDown(ScreenAt(from, row));
        host.Step();
        host.MouseMove(ScreenAt(to, row));
        host.Step(3);
        host.MouseUp(ScreenAt(to, row));
        host.Step();
    }
    [[nodiscard]] std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const Engine::PlayRecord& r : Engine::Audio::PlayedSounds()) clips.push_back(r.clip);
        return clips;
    }

    GameTest::LevelTestAssets assets;
    Engine::Testing::Host host{GameTest::HostOver(assets.Root())};
};

TEST_F(LevelShotTest, ADragAndLiftTakesTheColumnsNearestRunAndASecondShotPutsItForOneMove) {
    ASSERT_TRUE(host.LoadScene("Scenes/Level_Shot"));
    ASSERT_NE(Engine::FindFirst<Game::LevelController>(), nullptr);
    const auto state = World().GetInjection<Game::LevelState>();
    ASSERT_TRUE(host.StepUntil([&] { return state->state == Game::LevelState::GameState::Game; }, 200));
    EXPECT_EQ(Moves().moveCount, 12);
    EXPECT_EQ(Moves().moveCountText->text, "12");
    Engine::Audio::ClearPlayedSounds();

    // Column 0 holds green in row 6, yellow behind it: the take is the green alone.
    const Entity green = Grid().GetCell(0, 6);
    ASSERT_EQ(green.GetComponent<Game::ItemComp>().itemType, "Green");
    DragAndLift(2, 0, 6);
    const Entity hook = Hook();
    ASSERT_TRUE(hook.HasComponent<Game::ReleaseHookComp>()) << "the lift fires at the end of its frame";
    host.Step();
    EXPECT_TRUE(hook.HasComponent<Game::MovingUpComp>());
    ASSERT_TRUE(host.StepUntil([&] { return hook.HasComponent<Game::MovingDownComp>(); }, 200));
    EXPECT_EQ(Carried(), std::vector<Entity>{green});
    EXPECT_TRUE(Grid().IsEmpty(0, 6));
    EXPECT_EQ(Moves().moveCount, 12);
    ASSERT_TRUE(host.StepUntil([&] { return !hook.HasComponent<Game::MoveHookComp>(); }, 200));

    // Column 1's nearest occupant is in row 6: the green goes into row 5, a move is spent in the put frame.
    DragAndLift(0, 1, 6);
    ASSERT_TRUE(host.StepUntil([&] { return hook.HasComponent<Game::DropComp>(); }, 200));
    EXPECT_FALSE(hook.GetComponent<Game::DropComp>().placeOnly);
    EXPECT_EQ(hook.GetComponent<Game::CubeReleaseComp>().gridX, 1);
    const Engine::Vector3 at = green.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->position();
    const Engine::Vector3 cell = Grid().GridPosToWorldPos({1, 5});
    EXPECT_NEAR(at.x, cell.x, 1e-4f);
    EXPECT_NEAR(at.y, cell.y, 1e-4f);
    EXPECT_EQ(Moves().moveCount, 11);
    EXPECT_EQ(Moves().moveCountText->text, "11");

    // Each sound came from its template's pool and went back to it once its clip was over.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ArrowShoot", "ArrowWithCubeBack", "ArrowShoot", "CubeDrop"}));
    host.Step(30);
    EXPECT_TRUE(Engine::FindAll<Engine::AudioSource>().empty());
    EXPECT_TRUE(host.LogLinesContaining("", Engine::LogType::Error).empty());
}

}  // namespace
