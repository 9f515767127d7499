// The blast: which groups blast, the timed wave, the sound and haptic of each frame, combos after a fall, and
// what reaches the objectives.

#include "game/BlastSystem.h"

#include <algorithm>
#include <unordered_map>

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "ecs/FilterExtensions.h"
#include "engine/Resources.h"
#include "engine/services/Haptics.h"
#include "game/AnimC.h"
#include "game/BlastAudioComp.h"
#include "game/DropSystem.h"
#include "game/FallingNeighborSystem.h"
#include "game/GameSettings.h"
#include "game/GridFallComponents.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/PrefabReferences.h"
#include "game/ShotComponents.h"
#include "misc/AnimatorComp.h"
#include "misc/CoroutineComp.h"
#include "misc/CoroutineSystem.h"

using Engine::Vector2Int;
using Tavro::Ecs::Entity;

namespace {

// Plays the blast on a board drawn as text and records what the frames leave behind: when a cube's
// destroy animation starts, and which sounds appear at which pitch. Frame calls the systems by
// hand in a fixed order, so frame numbers can be compared with the configured delays.
class BlastSystemTest : public GameTest::BoardFixture {
protected:
    BlastSystemTest() {
        world->Inject(settings);
        // The haptics recorder is global. It is reset here and in the destructor, or calls from
        // one test would be counted in the next.
        Engine::Haptics::ResetForTests();
        Engine::Haptics::Recorder().SetSupported(true);
        Engine::GameObject* holder = Engine::GameObject::Create("Prefabs");
        prefabs = holder->AddComponent<Game::PrefabReferences>();
        prefabs->blastAudioPrefab = Engine::Resources::Load("Level/BlastAudio");
        // The component belongs to its GameObject, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object it does not own.
        world->Inject(std::shared_ptr<Game::PrefabReferences>(prefabs, [](Game::PrefabReferences*) {}));
    }
    ~BlastSystemTest() override { Engine::Haptics::ResetForTests(); }

    Game::BlastSystem& Blast() { return systems.Get<Game::BlastSystem>(); }

    /// Gives the drawn cubes at `cells` animators, so their destroy state shows when they are collected.
    void Animate(const std::vector<Vector2Int>& cellsToAnimate) {
        for (const Vector2Int c : cellsToAnimate) animators[At(c.x, c.y)] = AddAnimator(At(c.x, c.y));
    }
    /// A hook whose placed cube (already in its cell) waits for the blast test.
    void PlaceAndBlast(Entity placed) {
        const Entity hook = world->CreateEntity();
        hook.AddComponent(Game::HookComp{{}, std::make_shared<std::vector<Entity>>(std::vector<Entity>{placed}), {}});
        // This component is the request: the next blast step tests the carried cubes of a hook
        // that has it.
        hook.AddComponent(Game::BlastComp{});
        hooks.push_back(hook);
    }
    /// The blast's part of a frame: its step, the routines, the late step; then the animators and the sounds.
    void Frame() {
        // Counted up before the systems run, so the first frame is 1 and a frame number times kDt
        // is the time since the start.
        ++frame;
        // The order matters to the timing tests: the blast step comes first, then the routines
        // advance, and the late step follows with the cubes they collected in this frame. Another
        // order would shift the frames being counted.
        Blast().Update();
        systems.Get<Tavro::Misc::CoroutineSystem>().Update();
        Blast().LateUpdate();
        for (auto& [cube, animator] : animators) {
            animator->Advance(kDt);
            // Keeps just the first frame in which the destroy state shows; later frames in that
            // state must not overwrite it.
            if (animator->IsState(0, AnimC::StateHash::Base_Layer_CubeDestroy) && !collectedAt.contains(cube))
                collectedAt[cube] = frame;
        }
        int soundsThisFrame = 0;
        Tavro::Ecs::FilterExtensions::Q(*world).For([&](Entity sound, Game::BlastAudioComp& audio) {
            // A sound lives longer than one frame, so those already listed are skipped. Each is
            // recorded once, in order of appearance, and pitches[i] belongs to sounds[i].
            if (std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return;
            sounds.push_back(sound);
            pitches.push_back(audio.audioSource->pitch);
            ++soundsThisFrame;
        });
        EXPECT_LE(soundsThisFrame, 1) << "frame " << frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Meant to be asked soon after the blast or after the cube's destruction.
    // DestroyNotFinishedComp goes when the cell is emptied, about 2.5 s before the entity dies,
    // and in between this returns false.
    [[nodiscard]] static bool Blasted(Entity cube) {
        return !cube.IsAlive() || (!cube.HasComponent<Game::ItemComp>() &&
                                   cube.HasComponent<Game::DestroyNotFinishedComp>());
    }
    [[nodiscard]] static int MediumHaptics() {
        const auto& calls = Engine::Haptics::Recorder().Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const Engine::HapticCall& call) {
            return call.type == Engine::HapticType::MediumImpact;
        }));
    }

    std::shared_ptr<Game::GameSettings> settings = std::make_shared<Game::GameSettings>();
    Game::PrefabReferences* prefabs = nullptr;
    std::vector<Entity> hooks;
    std::unordered_map<Entity, Engine::Animator*> animators;
    // Holds the frame in which a cube's destroy animation was first seen; cubes not passed to
    // Animate get no entry.
    std::unordered_map<Entity, int> collectedAt;
    std::vector<Entity> sounds;
    std::vector<float> pitches;
    int frame = 0;
};

TEST_F(BlastSystemTest, APlacedCubeBesideOneOfItsColourBlastsBoth) {
    Build({"...",
           ".R.",
           ".R.",
           "..."});
    // The drawing lists the top row first, so in these four lines the red cubes stand in rows 2
    // and 1.
    PlaceAndBlast(At(1, 1));
    Frame();
    EXPECT_TRUE(Blasted(At(1, 1)));
    EXPECT_TRUE(Blasted(At(1, 2)));
    // The request is used up and the hook lets go of its cubes, so the same placement is not
    // tested again in the next frame.
    EXPECT_FALSE(hooks[0].HasComponent<Game::BlastComp>());
    EXPECT_TRUE(hooks[0].GetComponent<Game::HookComp>().carryingEntities->empty());
}

TEST_F(BlastSystemTest, TwoPlacedCubesBesideNoneOfTheirColourDoNotBlast) {
    Build({"...",
           ".B.",
           "...",
           "..."});
    // The two red cubes go to rows 1 and 0 of column 1, under the blue one in row 2. They touch
    // each other, but a pair from the same hook is not enough for a blast.
    std::vector<Entity> carried{MakeCube({1, 1}, "Red", true, 16), MakeCube({1, 0}, "Red", true, 16)};
    const Entity hook = world->CreateEntity();
    hook.AddComponent(Game::HookComp{{}, std::make_shared<std::vector<Entity>>(carried), {}});
    hook.AddComponent(Game::DropComp{{}, false});
    // Frame does not run the drop, so it is done here to put the carried cubes into their cells
    // before the blast test.
    systems.Get<Game::DropSystem>().Update();
    Frame();
    EXPECT_FALSE(Blasted(carried[0]));
    EXPECT_FALSE(Blasted(carried[1]));
    EXPECT_EQ(Board().GetCell({1, 1}), carried[0]);
}

TEST_F(BlastSystemTest, AGroupStopsAtTheFarRow) {
    Build({".R.",
           ".R.",
           ".R.",
           ".R."});
    // The limit is inclusive: rows 0 to 2 blast, and the cube in row 3 stays although it touches
    // the group.
    Window().maxHeightCount = 2;
    PlaceAndBlast(At(1, 0));
    Frame();
    EXPECT_TRUE(Blasted(At(1, 0)));
    EXPECT_TRUE(Blasted(At(1, 2)));
    EXPECT_FALSE(Blasted(At(1, 3))) << "beyond the far row";
}

TEST_F(BlastSystemTest, TheWaveRunsRowByRowThenEmptiesTheCellsThenDestroysTheCubes) {
    Build({"....",
           ".R..",
           ".R..",
           "RR..",
           "....",
           "....",
           "....",
           "...."});
    // Row 4 holds two cubes and rows 5 and 6 one each, which gives delays of 0.3, 0.35 and 0.4 s
    // counted from the group's lowest row.
    const std::vector<Vector2Int> group{{0, 4}, {1, 4}, {1, 5}, {1, 6}};
    Animate(group);
    PlaceAndBlast(At(1, 4));
    std::unordered_map<Entity, int> emptiedAt;
    std::unordered_map<Entity, int> destroyedAt;
    // Four seconds at 64 frames each: the last cube needs about 0.4 + 0.5 + 2.5 = 3.4 s, plus a
    // few frames.
    for (int i = 0; i < 4 * 64; ++i) {
        Frame();
        for (const Vector2Int c : group) {
            // At gives the cube that was drawn here, even after it is gone, while GetCell gives
            // what the board holds now. The two differ once the cell is emptied.
            const Entity cube = At(c.x, c.y);
            if (Board().GetCell(c) != cube && !emptiedAt.contains(cube)) {
                emptiedAt[cube] = frame;
                // The mark has to go in the same frame as the cell is emptied; a cube still in its
                // cell must keep it, as checked below.
                EXPECT_FALSE(cube.IsAlive() && cube.HasComponent<Game::DestroyNotFinishedComp>());
            }
            if (!cube.IsAlive() && !destroyedAt.contains(cube)) destroyedAt[cube] = frame;
            if (!emptiedAt.contains(cube)) {
                EXPECT_TRUE(cube.HasComponent<Game::DestroyNotFinishedComp>()) << "frame " << frame;
            }
        }
    }
    const auto seconds = [](int frames) { return static_cast<float>(frames) * kDt; };
    for (const Vector2Int c : group) {
        const Entity cube = At(c.x, c.y);
        SCOPED_TRACE(testing::Message() << "row " << c.y);
        // Without this check operator[] would insert a 0 for a missing cube, and the time checks
        // would run on that.
        ASSERT_TRUE(collectedAt.contains(cube) && emptiedAt.contains(cube) && destroyedAt.contains(cube));
        // Frames of 1/64 s: a routine's body starts in the second frame after the blast, and a wait ends one step
        // after the step that reaches its time, so a cube is collected up to four frames after its delay.
        const float delay = 0.3f + 0.05f * static_cast<float>(c.y - 4);
        // For row 5 the delay is 0.35 s, or 22.4 frames, so collection may fall in frames 23 to
        // 26.
        EXPECT_GE(seconds(collectedAt[cube]), delay);
        EXPECT_LE(seconds(collectedAt[cube]), delay + 4.0f * kDt);
        EXPECT_NEAR(seconds(emptiedAt[cube] - collectedAt[cube]), 0.5f, kDt);
        EXPECT_NEAR(seconds(destroyedAt[cube] - emptiedAt[cube]), 2.5f, kDt);
    }
    EXPECT_EQ(collectedAt[At(0, 4)], collectedAt[At(1, 4)]) << "one row, one frame";
    // A row step of 0.05 s is 3.2 frames, not a whole number, so the gap may be off by up to one
    // frame.
    EXPECT_NEAR(seconds(collectedAt[At(1, 5)] - collectedAt[At(1, 4)]), 0.05f, kDt);
    EXPECT_NEAR(seconds(collectedAt[At(1, 6)] - collectedAt[At(1, 4)]), 0.1f, kDt);
}

TEST_F(BlastSystemTest, OneRisingSoundAndOneHapticPerFrameRestartedByTheNextPlacementBlast) {
    // One column of eight rows, a second cube in the first row: eight frames with a sound, 3 or 4 frames apart.
    Build({".R.",
           ".R.",
           ".R.",
           ".R.",
           ".R.",
           ".R.",
           ".R.",
           "RR.",
           "..B",
           "..B"});
    // Ten rows are drawn and the red cubes fill rows 2 to 9, so the limit must be 9 for the whole
    // column to blast.
    Window().maxHeightCount = 9;
    PlaceAndBlast(At(1, 2));
    Frames(64);
    // Nine cubes give eight sounds, as the two in row 2 are collected in the same frame.
    EXPECT_EQ(pitches.size(), 8u);
    // The pitch rises by 0.1 with each sound and stays at 1.5 from the sixth on.
    const std::vector<float> expected{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.5f, 1.5f};
    for (std::size_t i = 0; i < std::min(expected.size(), pitches.size()); ++i)
        EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << "sound " << i;
    EXPECT_EQ(MediumHaptics(), 8);

    // The blue pair in rows 0 and 1 of column 2 adds two rows to the wave, so the totals go from
    // eight to ten.
    PlaceAndBlast(At(2, 0));
    Frames(64);
    ASSERT_EQ(pitches.size(), 10u);
    EXPECT_FLOAT_EQ(pitches[8], 1.0f) << "a placement blast starts the pitch again";
    EXPECT_NEAR(pitches[9], 1.1f, 1e-5f);
    EXPECT_EQ(MediumHaptics(), 10);
}

// The labels tell which cubes already touched before the fall: equal ones mean the contact is old
// and gives no combo, while a different or absent label on the neighbour makes it new.
struct ComboCase {
    const char* name;
    int fallenId;    // label of the cube whose fall ended; 0: none
    int touchedId;   // label of its same-coloured neighbour
    bool blasts;
};

class ComboTest : public BlastSystemTest, public ::testing::WithParamInterface<ComboCase> {};

const ComboCase kComboCases[] = {
    {"TouchedBeforeTheFall", 1, 1, false},
    {"FellNextToAnotherGroup", 1, 2, true},
    {"FellNextToAnUnlabelledCube", 1, 0, true},
};

TEST_P(ComboTest, ACubeWhoseFallEndedBlastsOnlyWithAnotherGroup) {
    const ComboCase& c = GetParam();
    Build({"...",
           ".RR",
           "..."});
    const Entity fallen = At(1, 1);
    const Entity neighbour = At(2, 1);
    // Only this cube is marked as fallen, so the neighbour can blast just by being found as part
    // of its group.
    fallen.AddComponent(Game::FallFinishedComp{});
    if (c.fallenId != 0) fallen.AddComponent(Game::NeighborshipComp{{}, c.fallenId});
    if (c.touchedId != 0) neighbour.AddComponent(Game::NeighborshipComp{{}, c.touchedId});
    // While this is false the step must leave the fall mark in place, or the second frame would
    // have no cube to start from.
    levelState->gridFallFinished = false;
    Frame();
    EXPECT_FALSE(Blasted(fallen)) << "no combo while cubes still fall";
    EXPECT_TRUE(fallen.HasComponent<Game::FallFinishedComp>());

    levelState->gridFallFinished = true;
    Frame();
    EXPECT_EQ(Blasted(fallen), c.blasts);
    EXPECT_EQ(Blasted(neighbour), c.blasts);
    // The labels are cleared whether or not the pair blasts, so an old contact does not decide a
    // later combo.
    EXPECT_FALSE(fallen.HasComponent<Game::NeighborshipComp>());
    EXPECT_FALSE(neighbour.HasComponent<Game::NeighborshipComp>());
    EXPECT_EQ(fallen.HasComponent<Game::FallFinishedComp>(), c.blasts)
        << "cleared from cubes; a blasted one keeps it until it is destroyed";
}

INSTANTIATE_TEST_SUITE_P(Labels, ComboTest, ::testing::ValuesIn(kComboCases),
                         [](const ::testing::TestParamInfo<ComboCase>& info) { return info.param.name; });

TEST_F(BlastSystemTest, ACubeAlreadyInAWaveIsNotTakenAgain) {
    // Both cubes ended their falls; the first test blasts the pair, the second finds its start marked.
    Build({"RR"});
    At(0, 0).AddComponent(Game::FallFinishedComp{});
    At(1, 0).AddComponent(Game::FallFinishedComp{});
    At(0, 0).AddComponent(Game::NeighborshipComp{{}, 1});
    At(1, 0).AddComponent(Game::NeighborshipComp{{}, 2});
    levelState->gridFallFinished = true;
    // Labels 1 and 2 differ, so either cube could start a blast of the pair. If the second start
    // were not skipped, two starts of two cubes would give four routines.
    Frame();
    int routines = 0;
    Tavro::Ecs::FilterExtensions::Q(*world).For([&](Tavro::Misc::CoroutineComp&) { ++routines; });
    EXPECT_EQ(routines, 2) << "one destroy routine per cube";

    // The last group is all marked now: a second destruction has no member and computes no row delay.
    Blast().HandleDestroy(Board(), settings->blastDelay, settings->delayAfterBlast);
    routines = 0;
    Tavro::Ecs::FilterExtensions::Q(*world).For([&](Tavro::Misc::CoroutineComp&) { ++routines; });
    EXPECT_EQ(routines, 2);
}

}  // namespace
