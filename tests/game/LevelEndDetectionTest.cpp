// Level end: the fail after rest with no moves left, the win through the objectives' marker, the stored progress
// and the result screens with their sounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <system_error>
#include <memory>
#include <string>
#include <vector>

#include "HookTestSupport.h"
#include "engine/AtomicFileWriter.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "game/CustomSceneManager.h"
#include "game/GridFallStatusComp.h"
#include "game/LevelEndDetectionSystem.h"
#include "game/LevelEndUISystem.h"
#include "game/LevelSettings.h"
#include "game/MoveCountSystem.h"
#include "game/ObjectiveComponents.h"
#include "game/PrefabReferences.h"
#include "game/ShotComponents.h"
#include "misc/CoroutineSystem.h"
#include "save/SaveUtils.h"
#include "tween/TweenComp.h"

namespace {

using Game::LevelState;
using GameState = Game::LevelState::GameState;
using Tavro::Ecs::Entity;

// 1/64 has an exact binary form, so 16 frames add up to exactly 0.25 s and frame counts can be
// tested without tolerance.
constexpr float kDt = 1.0f / 64.0f;
// 0.25 s of rest at 1/64 s per frame.
constexpr int kRestFrames = 16;

class LevelEndDetectionTest : public GameTest::HookBoardFixture {
protected:
    LevelEndDetectionTest() {
        GameTest::RegisterTypes();
        // The systems are called directly and not through the host's step, so the clock's delta is
        // set by hand, once for all frames.
        Engine::detail::Clock().delta = kDt;
        levelState->state = GameState::Game;
        world->Inject(settings);
        Engine::GameObject* holder = Engine::GameObject::Create("Prefabs");
        prefabs = holder->AddComponent<Game::PrefabReferences>();
        prefabs->levelComplete = Engine::Resources::Load("Level/LevelComplete");
        prefabs->levelFailed = Engine::Resources::Load("Level/LevelFailed");
        prefabs->levelCompleteAudioPrefab = Engine::Resources::Load("Level/LevelCompleteSound");
        prefabs->levelFailedAudioPrefab = Engine::Resources::Load("Level/LevelFailedSound");
        // The game object owns the component, so the shared pointer gets a deleter that does
        // nothing; the default one would delete it a second time.
        world->Inject(std::shared_ptr<Game::PrefabReferences>(prefabs, [](Game::PrefabReferences*) {}));
        // The record of played sounds is global, so sounds from an earlier test would otherwise
        // show up in PlayedClips.
        Engine::Audio::ClearPlayedSounds();
    }

    Game::LevelEndDetectionSystem& Detection() { return systems.Get<Game::LevelEndDetectionSystem>(); }
    void SetMoves(int moves) { Q<Game::MoveCountComp>().moveCount = moves; }
    template <class C>
    C& Q() {
        return systems.Get<Game::LevelEndDetectionSystem>().Q().Singleton<C>().ref1();
    }
    // One unpaused frame of the two systems in the controller's order (detection, then routines).
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Detection().Update();
            systems.Get<Tavro::Misc::CoroutineSystem>().Update();
        }
    }
    // Frames until the state leaves Game (at most `limit`); the count of frames run.
    int FramesUntilEnd(int limit = 200) {
        // The state is tested before a frame runs, so a level that has already ended gives 0 and
        // one that does not end gives limit.
        int frames = 0;
        while (levelState->state == GameState::Game && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void AddWinMarker() { (void)world->CreateEntity().AddComponent(Game::CheckLevelWinComp{}); }
    // The argument serves only for its type, so a call names the component by passing an empty
    // one.
    bool Has(auto probe) { return !systems.Get<Game::LevelEndUISystem>().Q().Include<decltype(probe)>().IsEmpty(); }
    static std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const auto& record : Engine::Audio::PlayedSounds()) clips.push_back(record.clip);
        return clips;
    }

    std::shared_ptr<Game::LevelSettings> settings = std::make_shared<Game::LevelSettings>();
    Game::PrefabReferences* prefabs = nullptr;
};

TEST_F(LevelEndDetectionTest, NoMovesLeftAtRestFailsAfterAQuarterSecondAndShowsTheFailScreenHalfASecondLater) {
    // The settings hold no objectives here, and an empty list does not count as a level already
    // won: with no moves left the fail still comes.
    SetMoves(0);
    EXPECT_EQ(FramesUntilEnd(), kRestFrames);
    EXPECT_EQ(levelState->state, GameState::LevelFailed);
    EXPECT_TRUE(Detection().triggerLevelFail);

    // 32 frames of waiting, behind the two steps in which the routine enters its nested waits.
    Frame(31);
    EXPECT_FALSE(Has(Game::RestartButtonComp{}));
    EXPECT_TRUE(PlayedClips().empty());
    Frame(3);
    EXPECT_TRUE(Has(Game::RestartButtonComp{}));
    EXPECT_FALSE(Has(Game::ContinueButtonComp{}));
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"LevelFailed"});
    Frame(100);
    EXPECT_EQ(PlayedClips().size(), 1u) << "the level ends once";
}

TEST_F(LevelEndDetectionTest, AMoveCountBelowZeroCountsAsNoMovesAndAMoveLeftNeverFails) {
    struct Case {
        int moves;
        bool fails;
    };
    for (const Case c : {Case{-1, true}, Case{-3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.moves);
        levelState->state = GameState::Game;
        // All cases run in one world, so the timer and the trigger from the case before are put
        // back by hand.
        Detection().levelFailDetectionTimer = 0.0f;
        Detection().triggerLevelFail = false;
        SetMoves(c.moves);
        // 100 frames are over six times the rest a fail needs, enough to show that a remaining
        // move holds it off.
        FramesUntilEnd(100);
        EXPECT_EQ(levelState->state, c.fails ? GameState::LevelFailed : GameState::Game);
    }
}

// Each interruption of the rest, applied for one frame after 10 frames of rest, and how many frames of rest the
// fail still needs once it is over.
TEST_F(LevelEndDetectionTest, WhateverIsStillUnderWayRestartsTheRestTimer) {
    // start and stop switch one interruption on and off. framesAfter is 16 when the interruption
    // resets the timer, and 16 - 10 = 6 when the timer merely stands still.
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> stop;
        int framesAfter;
    };
    const auto falling = [&](bool on) { Q<Tavro::Grid::GridFallStatusComp>().isFallingFinished = !on; };
    Entity waiting;
    const std::vector<Case> cases = {
        {"grid falling", [&] { falling(true); }, [&] { falling(false); }, kRestFrames},
        {"hook flying", [&] { hook.AddComponent(Game::MoveHookComp{}); },
         [&] { hook.RemoveComponent<Game::MoveHookComp>(); }, kRestFrames},
        {"hook tween", [&] { hook.AddComponent(Tavro::Tween::TweenComp{}); },
         [&] { hook.RemoveComponent<Tavro::Tween::TweenComp>(); }, kRestFrames},
        {"blasted cube waiting",
         [&] {
             waiting = world->CreateEntity();
             waiting.AddComponent(Game::DestroyNotFinishedComp{});
         },
         [&] { waiting.Destroy(); }, kRestFrames},
        // Carried cubes are a move to come: the timer stands still instead of restarting.
        {"cubes carried", [&] { Carried().push_back(world->CreateEntity()); }, [&] { Carried().clear(); },
         kRestFrames - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelState->state = GameState::Game;
        Detection().levelFailDetectionTimer = 0.0f;
        SetMoves(0);
        Frame(10);
        c.start();
        // 30 frames are nearly twice the rest needed, so a timer that kept running would have
        // failed the level by now.
        Frame(30);
        EXPECT_EQ(levelState->state, GameState::Game);
        c.stop();
        EXPECT_EQ(FramesUntilEnd(), c.framesAfter);
        EXPECT_EQ(levelState->state, GameState::LevelFailed);
        Detection().triggerLevelFail = false;
    }
}

TEST_F(LevelEndDetectionTest, AWinRaisesTheLastUnlockedLevelAndStoresItAtOnce) {
    const int before = Game::CustomSceneManager::LastUnlockedLevel.V();
    AddWinMarker();
    Frame();
    EXPECT_EQ(levelState->state, GameState::LevelComplete);
    EXPECT_EQ(Game::CustomSceneManager::LastUnlockedLevel.V(), before + 1);
    // A new run reads what is on the disk.
    Tavro::Save::SaveUtils::Reset();
    EXPECT_EQ(Game::CustomSceneManager::LastUnlockedLevel.V(), before + 1);

    // The win screen comes with the same delay as the fail screen: 32 frames of waiting plus 2.
    Frame(34);
    EXPECT_TRUE(Has(Game::ContinueButtonComp{}));
    EXPECT_FALSE(Has(Game::RestartButtonComp{}));
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"LevelComplete"});
    Frame(50);
    EXPECT_EQ(Game::CustomSceneManager::LastUnlockedLevel.V(), before + 1) << "raised once";
}

// A disk that refuses every write.
class FullDisk : public Engine::AtomicFileWriter {
protected:
    // Throws in place of opening, so the write fails before any data goes out, with the error a
    // full disk gives.
    int Open(const std::filesystem::path& path) override {
        throw std::filesystem::filesystem_error("open", path, std::make_error_code(std::errc::no_space_on_device));
    }
};

TEST_F(LevelEndDetectionTest, AWinThatCannotBeWrittenStillEndsTheLevelOnceAndIsLogged) {
    FullDisk disk;
    Tavro::Save::SaveUtils::SetWriterForTests(&disk);
    const int before = Game::CustomSceneManager::LastUnlockedLevel.V();
    AddWinMarker();
    Frame(5);
    // SaveUtils was given a pointer to a local, so it is reset before disk goes out of scope.
    Tavro::Save::SaveUtils::SetWriterForTests(nullptr);
    EXPECT_EQ(levelState->state, GameState::LevelComplete);
    // The raise stays in memory although the write failed. One log line over five frames shows
    // that the win is not handled again.
    EXPECT_EQ(Game::CustomSceneManager::LastUnlockedLevel.V(), before + 1);
    EXPECT_EQ(host.LogLinesContaining("The won level could not be saved yet", Engine::LogType::Error).size(), 1u);
}

TEST_F(LevelEndDetectionTest, WinAndFailInTheSameFrameIsAWin) {
    SetMoves(0);
    // 15 frames of rest, so the 16th both completes the rest and finds the win marker.
    Frame(kRestFrames - 1);
    AddWinMarker();
    Frame();
    EXPECT_TRUE(Detection().triggerLevelFail);
    EXPECT_EQ(levelState->state, GameState::LevelComplete);
}

// The last move's blast empties every objective, but the win marker follows the last card's icon flight and pop,
// which take longer than the rest the fail needs.
TEST_F(LevelEndDetectionTest, TheLastMoveCompletingEveryObjectiveIsAWinEvenWhenTheMarkerComesLate) {
    // Counts of 0 mean nothing is left to collect. With both at 0 the fail is held back, here for
    // 48 frames, three times the usual rest, until the marker arrives.
    settings->objectives = {Game::LevelObjective{{}, 0}, Game::LevelObjective{{}, 0}};
    SetMoves(0);
    Frame(3 * kRestFrames);
    EXPECT_EQ(levelState->state, GameState::Game);
    AddWinMarker();
    Frame();
    EXPECT_EQ(levelState->state, GameState::LevelComplete);
}

TEST_F(LevelEndDetectionTest, AnObjectiveStillOpenLetsTheFailThrough) {
    // One objective with 2 left is enough to lift that hold, and the fail comes at the usual 16
    // frames.
    settings->objectives = {Game::LevelObjective{{}, 0}, Game::LevelObjective{{}, 2}};
    SetMoves(0);
    EXPECT_EQ(FramesUntilEnd(), kRestFrames);
    EXPECT_EQ(levelState->state, GameState::LevelFailed);
}

TEST_F(LevelEndDetectionTest, AnEndedLevelIsNotLookedAtAgain) {
    levelState->state = GameState::LevelFailed;
    AddWinMarker();
    Frame(5);
    // The marker is there, yet the trigger stays unset: the ended state keeps detection from
    // acting on it.
    EXPECT_FALSE(Detection().triggerLevelComplete);
    EXPECT_EQ(levelState->state, GameState::LevelFailed);
}

}  // namespace
