// Aiming with finger 0, firing on lift, and the hook following the aim point.

#include "HookTestSupport.h"
#include "engine/Time.h"
#include "game/GameInputSystem.h"
#include "game/GridFallStatusComp.h"
#include "game/HookInputFollowSystem.h"
#include "game/MoveCountSystem.h"
#include "game/ShotComponents.h"
#include "tween/TweenComp.h"
#include "ecs/FilterExtensions.h"

using Engine::Vector3;
using Tavro::Ecs::Entity;

namespace {

// Input() handles the finger and Follow() moves the hook after the aim point; they are kept apart
// so that a test can run one without the other. Fired() looks for the release request, which stays
// on the hook until a test removes it.
class GameInputSystemTest : public GameTest::HookBoardFixture {
protected:
    void Input() { systems.Get<Game::GameInputSystem>().Update(); }
    void Follow() { systems.Get<Game::HookInputFollowSystem>().Update(); }
    bool Fired() { return hook.HasComponent<Game::ReleaseHookComp>(); }
};

// The outer column centres are at -2 and 2, so -30 and 30 stop there, while -1.75 stays as it is
// instead of snapping to -2.
TEST_F(GameInputSystemTest, DraggingClampsToTheOuterColumnCentresWithoutSnapping) {
    const struct {
        float fingerX;
        float followX;
    } cases[] = {{-30.0f, -2.0f}, {30.0f, 2.0f}, {0.3f, 0.3f}, {-1.75f, -1.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fingerX);
        // The first flag stands for a finger held down, the second for one lifted in this frame.
        Finger(c.fingerX, true, false);
        Input();
        ExpectNear(FollowPos(), {c.followX, -9, 0}, 1e-3f);
        EXPECT_FALSE(Fired());
    }
}

// The finger stays at x = 1 throughout. The aim point keeps its x of 0 under the first two tags
// and moves to 1 once the tween is the only one left.
TEST_F(GameInputSystemTest, AShotRequestedOrTravellingFreezesTheAimButATweenAloneDoesNot) {
    Finger(1.0f, true, false);
    hook.AddComponent(Game::ReleaseHookComp{});
    Input();
    ExpectNear(FollowPos(), {0, -9, 0});
    hook.RemoveComponent<Game::ReleaseHookComp>();
    hook.AddComponent(Game::MoveHookComp{});
    Input();
    ExpectNear(FollowPos(), {0, -9, 0});
    hook.RemoveComponent<Game::MoveHookComp>();
    hook.AddComponent(Tavro::Tween::TweenComp{});
    Input();
    ExpectNear(FollowPos(), {1, -9, 0}, 1e-3f);
}

TEST_F(GameInputSystemTest, ALiftFiresOnlyWhenTheBoardIsAtRestAndAMoveOrACubeIsLeft) {
    // The defaults describe a lift that fires: board at rest, five moves, empty hook, playing
    // state. Each row overrides just the conditions it is about.
    struct Case {
        const char* name;
        bool fallFinished = true;
        int moves = 5;
        bool loaded = false;
        bool blastPending = false;
        bool travelling = false;
        bool tweening = false;
        Game::LevelState::GameState state = Game::LevelState::GameState::Game;
        bool fires = true;
    };
    const Case cases[] = {
        {.name = "at rest"},
        {.name = "cubes falling", .fallFinished = false, .fires = false},
        {.name = "no moves, empty hook", .moves = 0, .fires = false},
        {.name = "moves below zero, empty hook", .moves = -1, .fires = false},
        {.name = "no moves, loaded hook", .moves = 0, .loaded = true},
        {.name = "blasted cube still in its cell", .blastPending = true, .fires = false},
        {.name = "hook travelling", .travelling = true, .fires = false},
        {.name = "hook tweening", .tweening = true, .fires = false},
        {.name = "level won", .state = Game::LevelState::GameState::LevelComplete, .fires = false},
        {.name = "level start", .state = Game::LevelState::GameState::Start, .fires = false},
    };
    // The cases share one hook and one board, so each pass sets the inputs it depends on and takes
    // its tags off at the end; a leftover tag would decide the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.GetComponent<Tavro::Grid::GridFallStatusComp>().isFallingFinished = c.fallFinished;
        Tavro::Ecs::FilterExtensions::Q(*world).For([&](Game::MoveCountComp& moves) { moves.moveCount = c.moves; });
        // Emptied first, because the loaded case leaves its cube in this list.
        Carried().clear();
        // A cube already on the hook allows the shot even with zero moves.
        if (c.loaded) Carried().push_back(PutCube(0, 5, "Red"));
        // The tag sits on an entity of its own, apart from hook and grid: one such entity in the
        // world is enough to block the shot.
        const Entity blasted = world->CreateEntity();
        if (c.blastPending) blasted.AddComponent(Game::DestroyNotFinishedComp{});
        if (c.travelling) hook.AddComponent(Game::MoveHookComp{});
        if (c.tweening) hook.AddComponent(Tavro::Tween::TweenComp{});
        levelState->state = c.state;
        // Back to the middle, so that a refused shot can be recognised by a hook that has not
        // moved.
        TransformOf(hook)->SetPosition({0, -9, 0});

        // x = 30 is clamped to the outer column at 2, the same limit as for dragging.
        Finger(30.0f, false, true);
        Input();
        EXPECT_EQ(Fired(), c.fires);
        if (c.fires) {
            ExpectNear(HookPos(), {2, -9, 0}, 1e-3f);  // at once, not smoothed
            ExpectNear(FollowPos(), {2, -9, 0}, 1e-3f);
        } else {
            ExpectNear(HookPos(), {0, -9, 0});
        }
        // A refused lift is not remembered: with the board at rest a later frame without a lift does nothing.
        grid.GetComponent<Tavro::Grid::GridFallStatusComp>().isFallingFinished = true;
        // Only the fall flag and the level state are restored here; moves and tags keep the values
        // of the case.
        levelState->state = Game::LevelState::GameState::Game;
        Finger(30.0f, false, false);
        Input();
        // In a firing case the request from the first Input() is still on the hook, so the same
        // expectation holds.
        EXPECT_EQ(Fired(), c.fires);

        blasted.Destroy();
        // A refused case never gained this tag, hence the check before removing it.
        if (hook.HasComponent<Game::ReleaseHookComp>()) hook.RemoveComponent<Game::ReleaseHookComp>();
        if (c.travelling) hook.RemoveComponent<Game::MoveHookComp>();
        if (c.tweening) hook.RemoveComponent<Tavro::Tween::TweenComp>();
    }
}

TEST_F(GameInputSystemTest, OutsideThePlayingStateDraggingDoesNothing) {
    levelState->state = Game::LevelState::GameState::LevelFailed;
    Finger(1.0f, true, false);
    Input();
    ExpectNear(FollowPos(), {0, -9, 0});
}

TEST_F(GameInputSystemTest, TheHookFollowsTheAimPointExceptWhileAShotIsRequested) {
    TransformOf(follow)->SetPosition({1.3f, -9, 0});
    Follow();
    ExpectNear(HookPos(), {1.3f, -9, 0});
    // The first call put the hook exactly on the aim point. With the request in place the second
    // call leaves it at 1.3, so a later change of aim cannot shift the column of the shot.
    hook.AddComponent(Game::ReleaseHookComp{});
    TransformOf(follow)->SetPosition({-1.0f, -9, 0});
    Follow();
    ExpectNear(HookPos(), {1.3f, -9, 0});
}

TEST_F(GameInputSystemTest, WhileTheHookRisesTheAimPointSettlesOnTheColumnCentre) {
    // 64 frames of 1/64 s make one second, and the fixed step keeps the curve the same on each
    // run.
    Engine::detail::Clock().delta = 1.0f / 64.0f;
    TransformOf(follow)->SetPosition({1.3f, -9, 0});
    hook.AddComponent(Game::MovingUpComp{});
    float last = 1.3f;
    for (int frame = 0; frame < 64; ++frame) {
        Follow();
        // Each frame may only come closer to 1, the column centre nearest to 1.3; the small
        // margins absorb float rounding.
        EXPECT_LE(FollowPos().x, last + 1e-6f);
        EXPECT_GE(FollowPos().x, 1.0f - 1e-6f);  // no overshoot
        last = FollowPos().x;
    }
    EXPECT_NEAR(FollowPos().x, 1.0f, 1e-3f);
    // Settling changes x alone; the height stays at -9.
    EXPECT_NEAR(FollowPos().y, -9.0f, 1e-6f);
}

}  // namespace
