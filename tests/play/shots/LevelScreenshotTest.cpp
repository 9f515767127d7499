// Level 2 as the player shows it, rendered offscreen: the board mid-game and the win screen after its winning
// script. Each picture is checked by the colours at places known from the scene, and written as PNG to the build
// folder (scripts/level-screenshots.sh copies them into docs/).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bridge/EntityTransformExtensions.h"
#include "ecs/FilterExtensions.h"
#include "common/ColorNear.h"
#include "engine/Lifetime.h"
#include "engine/Transform.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Host.h"
#include "game/CustomSceneManager.h"
#include "game/HookComp.h"
#include "game/LevelController.h"
#include "game/LevelState.h"
#include "game/ProjectionSystem.h"
#include "game/VerletComponents.h"
#include "game/grid/GridComp.h"
#include "play/BoardRest.h"

namespace {

using Engine::Color;
using Engine::FrameImage;
using Engine::Vector3;
using Tavro::Ecs::FilterExtensions::Q;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

/// Level 2 played headless with the window player's frame time and size; rendered only when captured.
class Level02Shots : public ::testing::Test {
protected:
    Engine::Testing::Host host{[] {
        Engine::Testing::HostOptions options;
        options.assetsRoot = CUBEHOOK_ASSETS_DIR;
        options.dt = kDt;
        options.fixedStepsPerFrame = -1;
        options.seed = 1;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        return options;
    }()};

    void SetUp() override {
        Game::CustomSceneManager::CurrentLevelNo(2);  // as reached through the scene list: the HUD shows "Level 2"
        ASSERT_TRUE(host.LoadScene("Scenes/Level_02"));
        ASSERT_TRUE(WaitForRest()) << "the level never came to rest";
    }

    Game::LevelController& Controller() { return *Engine::FindFirst<Game::LevelController>(); }
    Tavro::Ecs::World& World() { return *Controller().world; }
    Game::LevelState::GameState State() { return World().GetInjection<Game::LevelState>()->state; }

    /// Two frames in a row at rest, as a player's tap script waits; false when it does not come (or the level ends).
    bool WaitForRest() {
        int held = 0;
        for (int frame = 0; frame < 3600; ++frame) {
            host.Step();
            if (State() != Game::LevelState::GameState::Game && State() != Game::LevelState::GameState::Start)
                return false;
            held = Play::CheckBoardRest(World()).atRest ? held + 1 : 0;
            if (held >= 2) return true;
        }
        return false;
    }

    Tavro::Grid::GridComp& Grid() {
        Tavro::Grid::GridComp* found = nullptr;
        Q(World()).For([&](Tavro::Grid::GridComp& grid) { found = &grid; });
        return *found;
    }

    bool HookLoaded() {
        bool loaded = false;
        Q(World()).For([&](Game::HookComp& hook) {
            loaded = loaded || (hook.carryingEntities && !hook.carryingEntities->empty());
        });
        return loaded;
    }

    /// A press on the column's nearest occupied cell (the cell before it with a loaded hook), lifted a frame later.
    void Tap(int column) {
        Tavro::Grid::GridComp& grid = Grid();
        int row = 0;
        while (row < grid.Description().size.y && grid.IsEmpty(column, row)) ++row;
        if (HookLoaded() && row > 0) --row;
        const Vector3 screen = Engine::Camera::Main()->WorldToScreen(grid.GridPosToWorldPos({column, row}));
        host.MouseDown({screen.x, screen.y});
        host.Step();
        host.MouseUp({screen.x, screen.y});
        host.Step();
    }

    /// One more frame drawn through the player's presenter, written to the build folder as `name`.png.
    FrameImage Capture(const std::string& name) {
        Engine::Backend backend(Engine::PlatformOptions{Engine::PlatformMode::Offscreen, kWidth, kHeight});
        Engine::Presenter presenter(backend);
        host.Step();
        FrameImage frame = backend.GetRenderer().ReadFrame();
        Engine::ScreenCapture::WritePng(frame, std::string(CUBEHOOK_SHOTS_DIR) + "/" + name + ".png");
        return frame;
    }

    /// The pixel (from the top left) where a world point lands on the main camera.
    static std::pair<int, int> PixelOf(Vector3 world) {
        const Vector3 s = Engine::Camera::Main()->WorldToScreen(world);
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }
    static Color At(const FrameImage& frame, Vector3 world) {
        const auto [x, y] = PixelOf(world);
        return frame.Pixel(x, y);
    }
};

const Color kBackground{0.08f, 0.09f, 0.14f, 1.0f};  // the camera rig's clear colour
const Color kHudButton{0.22f, 0.26f, 0.38f, 1.0f};
const Color kPanel{0.2f, 0.62f, 0.36f, 1.0f};
const Color kContinue{0.96f, 0.96f, 0.98f, 1.0f};
const Color kDim{0.05f, 0.06f, 0.1f, 0.75f};

::testing::AssertionResult Near(Color actual, Color expected) {
    return TestCommon::ColorNear(actual, expected, 0.03f);
}

Color Over(Color top, Color below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// The cube colour a pixel shows, lit or shaded: 'R', 'B', 'W' (white, grey-white), '?' otherwise.
char Hue(Color c) {
    if (c.r > 0.45f && c.r > 2 * c.g && c.r > 2 * c.b) return 'R';
    if (c.b > 0.45f && c.b > 1.5f * c.r && c.b > 1.5f * c.g) return 'B';
    if (std::min({c.r, c.g, c.b}) > 0.6f) return 'W';
    return '?';
}

}  // namespace

TEST_F(Level02Shots, MidGameShowsTheBoardHookRopeAimLineHudAndCards) {
    Tap(0);  // takes the blue cube nearest the hook in the first column
    ASSERT_TRUE(WaitForRest());
    ASSERT_TRUE(HookLoaded());
    host.Step(60);  // the aim line grows back to the board after the return
    const FrameImage frame = Capture("level-02-midgame");
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    Tavro::Grid::GridComp& grid = Grid();

    // Far row first, from the finish line down to the row nearest the hook; the first column's nearest cube is on
    // the hook now and its ghost shows in the cell it would go back to.
    const char* const picture[] = {"WWWWW", "RRBBR", "BRRBB", "RBBRR", "BBRRB"};
    for (int i = 0; i < 5; ++i) {
        const int y = 10 - i;
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Hue(At(frame, grid.GridPosToWorldPos({x, y}))), picture[i][x]) << "cell " << x << ", " << y;
    }

    Q(World()).For([&](Game::HookComp& hook) {
        ASSERT_EQ(hook.carryingEntities->size(), 1u);
        const Vector3 cube = Tavro::EcsOrvex::GetTransform(hook.carryingEntities->front())->position();
        EXPECT_EQ(Hue(At(frame, cube)), 'B') << "the carried cube on the hook";
    });
    Q(World()).For([&](Game::VerletPhysicsComp& rope) {
        const Vector3 middle = rope.positionsNow[rope.positionsNow.Count() / 2];
        EXPECT_GT(Luminance(At(frame, middle)), 0.6f) << "the rope's middle point";
    });
    const std::vector<Vector3>& dots = Controller().sm->Get<Game::ProjectionSystem>().sampleList;
    ASSERT_GT(dots.size(), 5u) << "the aim line reaches up the column";
    // Every dot shows, but for the last ones, which run on under the ghost (no cube there to stop the line).
    int lit = 0;
    for (const Vector3& dot : dots) {
        const Color c = At(frame, dot);
        lit += Luminance(c) > 0.6f ? 1 : 0;
        EXPECT_TRUE(Luminance(c) > 0.6f || Hue(c) == 'B')
            << "aim line dot at " << dot.x << ", " << dot.y << ", " << dot.z;
    }
    EXPECT_GE(lit, 8) << "lit aim line dots";
    EXPECT_TRUE(Near(frame.Pixel(400, 700), kBackground)) << "right of the aim line, below the board";

    // The HUD's buttons in the top corners and the two objective cards (red, blue) between them; positions from the
    // canvases' layout at half the reference resolution.
    EXPECT_TRUE(Near(frame.Pixel(30, 30), kHudButton)) << "restart button";
    EXPECT_TRUE(Near(frame.Pixel(kWidth - 30, 30), kHudButton)) << "settings button";
    EXPECT_EQ(Hue(frame.Pixel(kWidth / 2 - 45, 60)), 'R') << "first objective card";
    EXPECT_EQ(Hue(frame.Pixel(kWidth / 2 + 45, 60)), 'B') << "second objective card";
}

TEST_F(Level02Shots, WinScreenCoversTheLevelAfterItsWinningScript) {
    std::ifstream file(std::string(CUBEHOOK_SOURCE_DIR) + "/tests/play/scripts/02_win.json");
    const auto script = nlohmann::json::parse(file);
    for (const int column : script.at("taps")) {
        Tap(column);
        if (!WaitForRest()) break;
    }
    ASSERT_TRUE(host.StepUntil([&] { return State() == Game::LevelState::GameState::LevelComplete; }, 300));
    host.Step(120);  // the screen shows half a second later and scales in for another half
    const FrameImage frame = Capture("level-02-win");
    ASSERT_EQ(frame.width, kWidth);

    EXPECT_TRUE(Near(frame.Pixel(kWidth / 2, kHeight / 2 - 20), kPanel)) << "panel between title and button";
    EXPECT_TRUE(Near(frame.Pixel(kWidth / 2 - 200, kHeight / 2 + 150), kPanel)) << "panel's lower left";
    EXPECT_TRUE(Near(frame.Pixel(kWidth / 2 - 120, kHeight / 2 + 50), kContinue)) << "continue button";
    EXPECT_TRUE(Near(frame.Pixel(kWidth / 2 - 225, kHeight / 2), Over(kDim, kBackground)))
        << "dimmed, left of the panel";
    // The dim lies over the HUD: the restart button shows through at a quarter.
    EXPECT_TRUE(Near(frame.Pixel(30, 30), Over(kDim, kHudButton))) << "dimmed restart button";
}
