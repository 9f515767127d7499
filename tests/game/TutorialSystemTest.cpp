// The first-level tutorial played through the level controller: input blocks, the two taught taps, what reaches
// the game, the hand's cycle and the highlight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/render/Camera.h"
#include "engine/testing/Host.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/LevelController.h"
#include "game/LevelState.h"
#include "game/MoveCountSystem.h"
#include "game/ShotComponents.h"
#include "game/TutorialSystem.h"
#include "game/grid/GridComp.h"
#include "input/FingerInput.h"
#include "tutorial/TutorialHandComp.h"
#include "tutorial/TutorialUtils.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::Ecs::FilterExtensions::Q;
using Tavro::Input::FingerInput;

// 1/64 is exact in binary floating point, so adding up frame times brings no rounding error and a
// quarter second is exactly 16 frames.
constexpr int kFramesPerSecond = 64;

class TutorialLevel : public ::testing::Test {
protected:
    // Types are registered before the scene is loaded. The world is read straight after the
    // controller is found or added, so the controller must have built it by then. The pointer
    // taken here does not own the world; levelState does share ownership of the state.
    explicit TutorialLevel(const char* scene = "Scenes/Level_01") {
        GameTest::RegisterTypes();
        EXPECT_TRUE(host.LoadScene(scene));
        controller = Engine::FindFirst<Game::LevelController>();
        if (!controller) {
            // Level scenes without their own controller object get one, as the level scene would hold it.
            controller = Engine::GameObject::Create("LevelController")->AddComponent<Game::LevelController>();
        }
        world = controller->world.get();
        levelState = world->GetInjection<Game::LevelState>();
        // The move counter lives on the HUD, which level scenes do not hold yet; without it no shot is taken.
        if (Q(*world).Include<Game::MoveCountComp>().IsEmpty())
            world->CreateEntity().AddComponent(Game::MoveCountComp{{}, 12, {}});
    }

    // Static, because it runs in the initializer of host, before the rest of the fixture exists.
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = CUBEHOOK_ASSETS_DIR;
        options.dt = 1.0f / kFramesPerSecond;
        return options;
    }

    // Returns a copy of the grid on the entity that also holds GameGridComp, or a default grid
    // when no entity matches.
    Tavro::Grid::GridComp Grid() {
        Tavro::Grid::GridComp grid;
        Q(*world).For([&](Tavro::Grid::GridComp& g, Game::GameGridComp&) { grid = g; });
        return grid;
    }
    Vector3 CellCentre(int x, int y) { return Grid().GridPosToWorldPos({x, y}); }
    // Drops the depth, since mouse events take two coordinates. It needs a main camera in the
    // loaded scene.
    static Vector2 Screen(Vector3 world) {
        const Vector3 s = Engine::Camera::Main()->WorldToScreen(world);
        return {s.x, s.y};
    }
    Game::TutorialSystem& Tutorial() { return controller->sm->Get<Game::TutorialSystem>(); }
    // The component is copied, but its pointers still lead to the live objects. Call this again
    // after a step to see changes to the component itself.
    Tavro::Tutorial::TutorialHandComp Hand() {
        Tavro::Tutorial::TutorialHandComp hand;
        Q(*world).For([&](Tavro::Tutorial::TutorialHandComp& h) { hand = h; });
        return hand;
    }
    bool HandShown() { return Hand().fingerImage->gameObject()->activeSelf(); }
    // Gives Entity::Null when there is no hook, so callers that read a component from the result
    // rely on the level having one.
    Entity Hook() {
        Entity hook = Entity::Null;
        Q(*world).For([&](Entity e, Game::HookComp&) { hook = e; });
        return hook;
    }
    float HookX() { return Hook().GetComponent<Tavro::EcsOrvex::TransformComp>().transform->position().x; }
    // Reads the object that follows the player's aim, as opposed to the hook itself. Tests compare
    // it before and after a touch to see whether the touch aimed.
    float FollowX() {
        float x = 0.0f;
        Q(*world).For([&](Game::HookInputFollowComp&, Tavro::EcsOrvex::TransformComp& t) {
            x = t.transform->position().x;
        });
        return x;
    }
    Vector3 MaskPosition() {
        return Tavro::Tutorial::TutorialUtils::HighlightCanvas(*world).maskContainer->GetChild(0)->position();
    }
    /// Steps until a tap step shows the hand and the game would take a shot.
    void StepToAReadyStep() {
        // Both conditions matter: the hand can be visible while the game still refuses a shot, and
        // a tap made then would be swallowed. The limit is 20 seconds, or 1280 frames.
        ASSERT_TRUE(host.StepUntil([&] { return HandShown() && Tutorial().ShotAcceptedNow(); }, 20 * kFramesPerSecond));
    }
    /// Press and release at `point` in consecutive frames.
    void Tap(Vector2 point) {
        // Press and release each get their own step, so the input sees them as two separate
        // frames.
        host.MouseDown(point);
        host.Step();
        host.MouseUp(point);
        host.Step();
    }

    // Declared first, so it is ready before the constructor body runs and is destroyed last, after
    // levelState has let go of its share.
    Engine::Testing::Host host{Options()};
    Game::LevelController* controller = nullptr;
    Tavro::Ecs::World* world = nullptr;
    std::shared_ptr<Game::LevelState> levelState;
};

// Covers a held touch, its release and a fresh press elsewhere, all inside the first 64 frames.
TEST_F(TutorialLevel, EveryTouchIsClearedThroughTheFirstSecond) {
    host.MouseDown(Screen(CellCentre(4, 3)));
    for (int frame = 1; frame <= kFramesPerSecond; ++frame) {
        host.Step();
        ASSERT_FALSE(FingerInput::Default().down) << "frame " << frame;
        // Sent after the second step, so frame 3 is the one that would report the release. The new
        // press below is likewise due in frame 4.
        if (frame == 2) host.MouseUp(Screen(CellCentre(4, 3)));
        if (frame == 3) host.MouseDown(Screen(CellCentre(0, 3)));
        EXPECT_FALSE(FingerInput::Default().upThisFrame) << "frame " << frame;
    }
    EXPECT_FALSE(HandShown());
}

TEST_F(TutorialLevel, DuringAStepOnlyAReleaseOverTheTargetCellReachesTheGame) {
    StepToAReadyStep();
    const float followX = FollowX();

    host.MouseDown(Screen(CellCentre(4, 3)));
    for (int i = 0; i < 8; ++i) {
        host.Step();
        // Swings between columns 4 and 3, so a leak would show up as a moved follow object.
        host.MouseMove(Screen(CellCentre(4 - i % 2, 3)));
        EXPECT_FALSE(FingerInput::Default().down);
    }
    EXPECT_FLOAT_EQ(FollowX(), followX) << "a hold never aims";
    host.MouseUp(Screen(CellCentre(4, 3)));
    host.Step();
    EXPECT_FALSE(FingerInput::Default().upThisFrame);
    EXPECT_FALSE(Hook().HasComponent<Game::ReleaseHookComp>()) << "a release off the target is swallowed";
    EXPECT_TRUE(HandShown());

    // Inside the first cell (1, 6) but off its centre: the game gets the release at the target point itself,
    // where the hand points.
    const Vector3 hand = Hand().rectTransform->position();
    Tap(Screen(CellCentre(1, 6) + Vector3{0.3f, -0.2f, 0.0f}));
    EXPECT_EQ(FingerInput::Default().pos, (Vector2{hand.x, hand.y}));
    EXPECT_TRUE(Hook().HasComponent<Game::ReleaseHookComp>());
    // The hook lines up with the middle of the column, not with the tap 0.3 to its right.
    EXPECT_NEAR(HookX(), CellCentre(1, 6).x, 1e-3f);
}

TEST_F(TutorialLevel, BothStepsShootAtTheirCellsThenPlayIsNormal) {
    StepToAReadyStep();
    // The highlight sits 0.05 units to the right of the cell's centre in this step and 0.05 to the
    // left in the next. The tolerance is one pixel.
    EXPECT_NEAR(MaskPosition().x, Screen(CellCentre(1, 6) + Vector3{0.05f, 0, 0}).x, 1.0f);
    Tap(Screen(CellCentre(1, 6)));
    ASSERT_TRUE(Hook().HasComponent<Game::ReleaseHookComp>());

    // Between the steps: hand hidden, highlight off screen, every touch cleared for a second.
    host.Step();
    EXPECT_FALSE(HandShown());
    // Negative screen coordinates on both axes put the mask outside the visible area.
    EXPECT_LT(MaskPosition().x, 0.0f);
    EXPECT_LT(MaskPosition().y, 0.0f);

    StepToAReadyStep();
    // The second target is the cell in front of "Second" (3, 6), where the taken cubes are put.
    EXPECT_NEAR(MaskPosition().x, Screen(CellCentre(3, 5) - Vector3{0.05f, 0, 0}).x, 1.0f);
    // Repeats the tap that worked in the first step, to show that the target has really moved on.
    Tap(Screen(CellCentre(1, 6)));
    EXPECT_FALSE(Hook().HasComponent<Game::ReleaseHookComp>()) << "the first cell does not count any more";
    Tap(Screen(CellCentre(3, 5)));
    ASSERT_TRUE(Hook().HasComponent<Game::ReleaseHookComp>());
    EXPECT_NEAR(HookX(), CellCentre(3, 5).x, 1e-3f);

    host.Step();
    // The routine ends within one frame of the second accepted tap, and the hand and the tint are
    // gone with it.
    EXPECT_TRUE(Tutorial().tutorialRoutine->done);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Tavro::Tutorial::TutorialUtils::HighlightCanvas(*world).tint->gameObject()->activeSelf());

    // The second shot is still being played out, so free aiming is tested once the game would take
    // a shot again.
    ASSERT_TRUE(host.StepUntil([&] { return Tutorial().ShotAcceptedNow(); }, 20 * kFramesPerSecond));
    host.MouseDown(Screen(CellCentre(4, 3)));
    // Held without a release: the press now stays visible to the game and the follow object moves
    // to column 4.
    host.Step(2);
    EXPECT_TRUE(FingerInput::Default().down);
    EXPECT_NEAR(FollowX(), CellCentre(4, 3).x, 0.05f) << "the player aims freely";
}

// Records for 128 frames whether the finger shows its pressed sprite, then turns that into lengths
// of equal runs and compares them with 16 frames.
TEST_F(TutorialLevel, HandHoversAndClicksForAQuarterSecondEachWhileNothingTouches) {
    StepToAReadyStep();
    std::vector<bool> clicking;
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        host.Step();
        clicking.push_back(Hand().fingerImage->sprite == Hand().down);
        // The click effect has to switch in the same frame as the sprite.
        EXPECT_EQ(Hand().clickEffect->activeSelf(), clicking.back());
    }
    // Starts with one run of length 1 for frame 0. For example, the samples hover, hover, click
    // give the runs 2 and 1.
    std::vector<int> runs{1};
    for (std::size_t i = 1; i < clicking.size(); ++i) {
        if (clicking[i] == clicking[i - 1]) ++runs.back();
        else runs.push_back(1);
    }
    // Up to two runs are cut off by the recording, so 128 frames of 16-frame phases leave at least
    // six.
    ASSERT_GE(runs.size(), 6u);
    // Skips the first and last runs, since recording can begin or stop in the middle of a phase.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], kFramesPerSecond / 4) << "run " << i;
}

// The game refuses a shot while any of these holds; the tutorial must not count the tap then.
struct RefusalCase {
    // Used as the suffix of the generated test name, so it may hold only letters and digits or
    // underscores.
    const char* name;
    // Sets the condition when `on` is true and lifts it when false. Both directions are needed,
    // since the test goes on to tap again.
    void (*hold)(Tavro::Ecs::World& world, Game::LevelState& state, Entity hook, bool on);
};

// Runs one test body for each refusal condition, on the same level and fixture as the tests above.
class TutorialRefusal : public TutorialLevel, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void Hold(bool on) { GetParam().hold(*world, *levelState, Hook(), on); }
};

void LevelStarting(Tavro::Ecs::World&, Game::LevelState& state, Entity, bool on) {
    state.state = on ? Game::LevelState::GameState::Start : Game::LevelState::GameState::Game;
}
// The component stores "finished", so the flag is the opposite of `on`.
void FallGoingOn(Tavro::Ecs::World& world, Game::LevelState&, Entity, bool on) {
    Q(world).For([on](Tavro::Grid::GridFallStatusComp& s) { s.isFallingFinished = !on; });
}
void NoMovesLeft(Tavro::Ecs::World& world, Game::LevelState&, Entity, bool on) {
    // When lifted, 5 is simply a count above zero; the earlier value is not restored.
    Q(world).For([on](Game::MoveCountComp& m) { m.moveCount = on ? 0 : 5; });
}
void BlastPending(Tavro::Ecs::World& world, Game::LevelState&, Entity, bool on) {
    // The condition is the mere existence of such an entity. Lifting it destroys every entity that
    // carries the component.
    if (on) world.CreateEntity().AddComponent(Game::DestroyNotFinishedComp{});
    else Q(world).Include<Game::DestroyNotFinishedComp>().DestroyAll();
}
// Here the marker sits on the hook itself, so it is added and removed and no entity is created.
void HookTravelling(Tavro::Ecs::World&, Game::LevelState&, Entity hook, bool on) {
    if (on) hook.AddComponent(Game::MoveHookComp{});
    else hook.RemoveComponent<Game::MoveHookComp>();
}

// The press lands while a shot is still allowed, so the release alone meets the condition.
TEST_P(TutorialRefusal, AReleaseOnTheTargetIsSwallowedWhileTheGameWouldRefuseIt) {
    StepToAReadyStep();
    const Vector2 target = Screen(CellCentre(1, 6));
    host.MouseDown(target);
    host.Step();
    Hold(true);  // just before the release: the grid fall sets its own flag again later in each frame
    host.MouseUp(target);
    host.Step();
    EXPECT_FALSE(FingerInput::Default().upThisFrame);
    EXPECT_TRUE(HandShown()) << "the step goes on";
    EXPECT_FALSE(Hook().HasComponent<Game::ReleaseHookComp>());

    Hold(false);
    // The same tap succeeds once the condition is lifted. This shows that the condition was what
    // blocked it and that the swallowed release did not use up the step.
    Tap(target);
    EXPECT_TRUE(Hook().HasComponent<Game::ReleaseHookComp>());
}

INSTANTIATE_TEST_SUITE_P(Conditions, TutorialRefusal,
                         ::testing::Values(RefusalCase{"LevelStarting", &LevelStarting},
                                           RefusalCase{"FallGoingOn", &FallGoingOn},
                                           RefusalCase{"NoMovesLeft", &NoMovesLeft},
                                           RefusalCase{"BlastPending", &BlastPending},
                                           RefusalCase{"HookTravelling", &HookTravelling}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses a level in which the tutorial routine finishes at once, as the counterpart to the blocking
// tests.
class LevelWithoutTutorial : public TutorialLevel {
protected:
    LevelWithoutTutorial() : TutorialLevel("Scenes/Level_02") {}
};

TEST_F(LevelWithoutTutorial, NeverTouchesInput) {
    host.MouseDown(Screen(CellCentre(2, 3)));
    host.Step(2);
    // The routine has ended within two frames, so both the press and the later release must reach
    // the game untouched.
    EXPECT_TRUE(Tutorial().tutorialRoutine->done);
    EXPECT_TRUE(FingerInput::Default().down);
    host.MouseUp(Screen(CellCentre(2, 3)));
    host.Step();
    EXPECT_TRUE(FingerInput::Default().upThisFrame);
}

}  // namespace
