// Level start: the move counter and its label, and the slide-in that holds the level in Start.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/GameStartSystem.h"
#include "game/HookComp.h"
#include "game/LevelSettings.h"
#include "game/MoveCountSystem.h"
#include "misc/CoroutineSystem.h"

using Engine::Vector3;
using Game::LevelState;
using Tavro::Ecs::Entity;

namespace {

// Runs the start systems by hand on a board world and checks that the counter takes its moves from
// the settings and that the slide-in brings hook and aim to their places before play begins. Held
// objects must exist before the start system's Awake, which moves them back and starts a routine.
// RunRoutines then advances that routine by one frame per call until the state leaves Start.
class LevelStartTest : public GameTest::BoardFixture {
protected:
    // The given position is where the slide-in has to end, not where it begins.
    Engine::Transform* MakeHeld(Vector3 localPosition, bool hook) {
        Engine::GameObject* object = Engine::GameObject::Create(hook ? "Hook" : "Aim");
        object->transform()->localPosition = localPosition;
        Tavro::EcsOrvex::TransformComp transform;
        transform.transform = object->transform();
        const Entity e = world->CreateEntity();
        e.AddComponent(transform);
        if (hook) e.AddComponent(Game::HookComp{});
        else e.AddComponent(Game::HookInputFollowComp{});
        return object->transform();
    }
    void RunRoutines() { systems.Get<Tavro::Misc::CoroutineSystem>().Update(); }
};

TEST_F(LevelStartTest, TheCounterTakesTheLevelsMovesAndShowsThem) {
    auto* label = Engine::GameObject::Create("Moves")->AddComponent<Engine::Text>();
    Game::MoveCountComp count{};
    count.moveCountText = label;
    const Entity e = world->CreateEntity();
    e.AddComponent(count);
    auto settings = std::make_shared<Game::LevelSettings>();
    settings->moveCount = 7;
    // Must come before Awake, which fills the counter from these settings.
    world->Inject(settings);

    systems.Get<Game::MoveCountSystem>().Awake();
    EXPECT_EQ(e.GetComponent<Game::MoveCountComp>().moveCount, 7);
    EXPECT_EQ(label->text, "7");
    // The counter is not held at zero: 0 less one gives -1, and the call itself rewrites the
    // label.
    e.GetComponent<Game::MoveCountComp>().moveCount = 0;
    e.GetComponent<Game::MoveCountComp>().DecreaseMoveCount();
    EXPECT_EQ(label->text, "-1");
}

TEST_F(LevelStartTest, TheSlideInEndsInGameAfterOneSecond) {
    Engine::Transform* hook = MakeHeld({1, 2, 0}, true);
    Engine::Transform* aim = MakeHeld({0, 5, 1}, false);
    systems.Get<Game::GameStartSystem>().Awake();
    EXPECT_EQ(levelState->state, LevelState::GameState::Start);
    // Only y changes: the hook goes from 2 to -1, the aim from 5 to 2.
    EXPECT_EQ(hook->localPosition, (Vector3{1, -1, 0})) << "3 units back along up without a camera pitch";
    EXPECT_EQ(aim->localPosition, (Vector3{0, 2, 1}));

    int frames = 0;
    float lastY = hook->localPosition.y;
    // The cap ends the loop if the state never changes; 200 frames then fail the upper bound
    // below.
    while (levelState->state == LevelState::GameState::Start && frames < 200) {
        RunRoutines();
        ++frames;
        // The easing may neither step back nor overshoot the end position.
        EXPECT_GE(hook->localPosition.y, lastY);
        EXPECT_LE(hook->localPosition.y, 2.0f);
        lastY = hook->localPosition.y;
    }
    // 64 eased frames of 1/64 s, one at the end position, and the step that sets Game (plus the routine's start).
    EXPECT_GE(frames, 65);
    EXPECT_LE(frames, 67);
    EXPECT_EQ(levelState->state, LevelState::GameState::Game);
    EXPECT_EQ(hook->localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(aim->localPosition, (Vector3{0, 5, 1}));
}

TEST_F(LevelStartTest, ALevelThatEndsDuringTheSlideInKeepsItsResult) {
    (void)MakeHeld({}, true);
    (void)MakeHeld({}, false);
    systems.Get<Game::GameStartSystem>().Awake();
    // One step gets the routine going, so the failure falls in the middle of the slide-in.
    RunRoutines();
    levelState->state = LevelState::GameState::LevelFailed;
    // 100 frames are more than the 67 a full slide-in may take, so its end is passed too.
    for (int i = 0; i < 100; ++i) RunRoutines();
    EXPECT_EQ(levelState->state, LevelState::GameState::LevelFailed);
}

}  // namespace
