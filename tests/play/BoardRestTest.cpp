// When the board counts as at rest: the moment a scripted tap may be given.

#include <gtest/gtest.h>

#include <memory>

#include "ecs/World.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/LevelSettings.h"
#include "game/LevelState.h"
#include "game/ShotComponents.h"
#include "play/BoardRest.h"
#include "tween/TweenComp.h"

namespace {

using Game::LevelState;
using Tavro::Ecs::Entity;

// Every case starts from a fresh idle world and changes one thing, so the reported reason can only
// come from that change. No LevelSettings is injected, which the check has to accept: the idle
// case still rests.
TEST(BoardRestTest, EachBusyConditionKeepsTheBoardFromRest) {
    struct Case {
        const char* name;
        const char* reason;  // empty: at rest
        // A plain function pointer: the lambdas cannot capture and get all they may change as
        // parameters. Entities are passed by value as handles, so components added through them
        // land in the world.
        void (*setUp)(LevelState&, Entity grid, Entity hook, Entity other);
    };
    const Case cases[] = {
        {"everything idle", "", [](LevelState&, Entity, Entity, Entity) {}},
        {"slide-in", "state Start",
         [](LevelState& s, Entity, Entity, Entity) { s.state = LevelState::GameState::Start; }},
        {"won", "state LevelComplete",
         [](LevelState& s, Entity, Entity, Entity) { s.state = LevelState::GameState::LevelComplete; }},
        {"fire request", "fire request pending",
         [](LevelState&, Entity, Entity hook, Entity) { hook.AddComponent(Game::ReleaseHookComp{}); }},
        {"shot", "hook travelling",
         [](LevelState&, Entity, Entity hook, Entity) { hook.AddComponent(Game::MoveHookComp{}); }},
        {"hook tween", "hook tweening",
         [](LevelState&, Entity, Entity hook, Entity) { hook.AddComponent(Tavro::Tween::TweenComp{}); }},
        // A tween on anything but the hook (a card, a cube's wobble) does not hold the player back.
        {"other tween", "",
         [](LevelState&, Entity, Entity, Entity other) { other.AddComponent(Tavro::Tween::TweenComp{}); }},
        {"falling", "cubes falling",
         [](LevelState&, Entity grid, Entity, Entity) {
             // GetComponent gives a reference here, so the assignment changes the stored component
             // in place.
             grid.GetComponent<Tavro::Grid::GridFallStatusComp>().isFallingFinished = false;
         }},
        {"blast", "blast pending",
         [](LevelState&, Entity, Entity, Entity other) { other.AddComponent(Game::DestroyNotFinishedComp{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tavro::Ecs::World world(64);
        auto state = std::make_shared<LevelState>();
        world.Inject(state);
        const Entity grid = world.CreateEntity();
        // The fall starts out finished; otherwise the idle case could not rest and the other cases
        // would have two causes.
        grid.AddComponent(Tavro::Grid::GridFallStatusComp{{}, nullptr, true});
        grid.AddComponent(Game::GameGridComp{{}, 1, 2, 8});
        const Entity hook = world.CreateEntity();
        hook.AddComponent(Game::HookComp{});
        const Entity other = world.CreateEntity();
        c.setUp(*state, grid, hook, other);

        const Play::RestCheck check = Play::CheckBoardRest(world);
        // An empty reason and atRest go together: a busy board always has to say why in these
        // cases.
        EXPECT_EQ(check.atRest, std::string(c.reason).empty());
        EXPECT_EQ(check.reason, c.reason);
    }
}

// The win marker of the last card lands a moment after its count reaches 0; until the state says so, a tap would
// be a move in a level already won.
TEST(BoardRestTest, EveryObjectiveCountedDownIsAWinOnItsWayNotRest) {
    Tavro::Ecs::World world(64);
    world.Inject(std::make_shared<LevelState>());
    auto settings = std::make_shared<Game::LevelSettings>();
    settings->objectives.resize(2);
    // The world shares this object with the test, so the counts changed below are seen by the next
    // check without another Inject.
    world.Inject(settings);
    const Entity grid = world.CreateEntity();
    grid.AddComponent(Tavro::Grid::GridFallStatusComp{{}, nullptr, true});
    grid.AddComponent(Game::GameGridComp{{}, 1, 2, 8});

    // One objective above 0 is enough to keep the level open, although the other has nothing left
    // to count. Once this one drops to 0 as well, the win is pending while the state itself has
    // not changed. There is no hook in this world, and rest does not need one.
    settings->objectives[1].count = 1;
    EXPECT_TRUE(Play::CheckBoardRest(world).atRest);
    settings->objectives[1].count = 0;
    EXPECT_EQ(Play::CheckBoardRest(world).reason, "win pending");
}

TEST(BoardRestTest, AWorldWithoutLevelStateOrGridIsNeverAtRest) {
    Tavro::Ecs::World world(64);
    // Without a level state just the refusal is checked. With the state in place the missing grid
    // becomes the reason, so a world that is still loading cannot pass for an idle one.
    EXPECT_FALSE(Play::CheckBoardRest(world).atRest);
    world.Inject(std::make_shared<LevelState>());
    EXPECT_EQ(Play::CheckBoardRest(world).reason, "no grid");
}

}  // namespace
