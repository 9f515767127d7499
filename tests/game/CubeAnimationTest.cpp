// The feedback animations: selection while held, the stab of the rising hook, the hook's idle, the destroy flash.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "bridge/GameObjectEntityCreation.h"
#include "engine/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/AnimC.h"
#include "game/ChangeBackMaterialComp.h"
#include "game/CubeDestroyAnimationSystem.h"
#include "game/HookAnimationSystem.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/MoveCountSystem.h"
#include "game/SelectionAnimationSystem.h"
#include "game/ShotComponents.h"
#include "game/StabAnimationSystem.h"
#include "input/FingerInput.h"
#include "input/FingerManagerMono.h"
#include "misc/AnimatorComp.h"

using Engine::Vector2Int;
using Tavro::Ecs::Entity;

namespace {

class CubeAnimationTest : public GameTest::BoardFixture {
protected:
    // The finger state is static and outlives a test, so it is cleared here; otherwise a finger
    // held in one test would still be down in the next. The manager is created only if an earlier
    // test has not left one.
    CubeAnimationTest() {
        if (Tavro::Input::FingerManagerMono::instance.Get() == nullptr) Tavro::Input::FingerManagerMono::InitRuntime();
        Tavro::Input::FingerInput::ResetAll();
    }
    /// A hook below column x (at rest unless tagged), with its animator.
    Entity MakeHook(int x) {
        // Row -3 lies below the board, which works because MakeCube only computes a position and
        // writes no cell. The ItemComp is removed so that the hook does not count as a cube.
        hook = MakeCube({x, -3}, "", false, 0.0f);
        hook.RemoveComponent<Game::ItemComp>();
        hook.AddComponent(Game::HookComp{{}, std::make_shared<std::vector<Entity>>(), {}});
        return hook;
    }
    static void Hold(bool down) {
        Tavro::Input::Finger finger;
        finger.down = down;
        Tavro::Input::FingerInput::SetDefault(finger);
    }
    /// The animators take their plays at the end of a frame.
    static void Advance(Engine::Animator* animator, int frames = 1) {
        // A play requested by a system shows in IsState only after an Advance, so tests call this
        // between a system's Update and the check.
        for (int i = 0; i < frames; ++i) animator->Advance(kDt);
    }

    Entity hook;
};

// One row of the table: the conditions set up before a single Update, and whether the nearest cube
// should then play its selection. Each refusing case changes one condition of "Held", which does
// select.
struct SelectionCase {
    const char* name;
    bool held;
    int moves;
    bool carrying;
    bool blastPending;
    bool hookTravels;
    bool selects;
};

class SelectionAnimationTest : public CubeAnimationTest, public ::testing::WithParamInterface<SelectionCase> {};

const SelectionCase kSelectionCases[] = {
    {"Held", true, 5, false, false, false, true},
    {"NotHeld", false, 5, false, false, false, false},
    {"NoMovesAndAnEmptyHook", true, 0, false, false, false, false},
    {"NoMovesButCubesOnTheHook", true, 0, true, false, false, true},
    {"ABlastedCubeStillInItsCell", true, 5, false, true, false, false},
    {"TheHookTravels", true, 5, false, false, true, false},
};

TEST_P(SelectionAnimationTest, TheAimedColumnsNearestOccupantPlaysSelectCube) {
    const SelectionCase& c = GetParam();
    // The two cubes are in rows 4 and 5 of column 1, so the one in row 4 is met first when
    // scanning up from row 1.
    Build({"...", "...", ".R.", ".R.", "...", "...", "...", "..."});
    Window().emptyHeightCount = 2;  // E - 1 = 1 is the first row scanned
    Engine::Animator* nearest = AddAnimator(At(1, 4));
    Engine::Animator* behind = AddAnimator(At(1, 5));
    MakeHook(1);
    world->CreateEntity().AddComponent(Game::MoveCountComp{{}, c.moves, {}});
    // The carried cube is never written into the board, so its cell {0, 0} stays empty and cannot
    // affect the scan.
    if (c.carrying) hook.GetComponent<Game::HookComp>().carryingEntities->push_back(MakeCube({0, 0}, "Red", false, 0));
    if (c.blastPending) world->CreateEntity().AddComponent(Game::DestroyNotFinishedComp{});
    if (c.hookTravels) hook.AddComponent(Game::MoveHookComp{});
    Hold(c.held);

    systems.Get<Game::SelectionAnimationSystem>().Update();
    Advance(nearest);
    // The farther animator is advanced too; without that, a play wrongly requested on it would
    // stay hidden and the last check would pass for nothing.
    Advance(behind);
    EXPECT_EQ(nearest->IsState(0, AnimC::StateHash::Base_Layer_SelectCube), c.selects);
    EXPECT_FALSE(behind->IsState(0, AnimC::StateHash::Base_Layer_SelectCube));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionAnimationTest, ::testing::ValuesIn(kSelectionCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(CubeAnimationTest, ARisingHookStabsEachCubeOnceUntilItIsTaken) {
    Build({"...", ".R.", "..."});
    const Entity cube = At(1, 1);
    Engine::Animator* animator = AddAnimator(cube);
    MakeHook(1);
    hook.AddComponent(Game::MovingUpComp{});
    // The hook is placed exactly on the cube's cell, so its position is not what decides the later
    // refusals.
    hook.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->SetPosition(Board().GridPosToWorldPos({1, 1}));
    const auto stab = [&] {
        systems.Get<Game::StabAnimationSystem>().Update();
        Advance(animator);
        return animator->IsState(0, AnimC::StateHash::Base_Layer_CollectedCube);
    };

    EXPECT_TRUE(stab());
    EXPECT_TRUE(cube.GetComponent<Game::ItemComp>().isCollectedAnimationPlayed);
    // 20 frames are 0.3125 s, so the first play is over and a state seen afterwards could only
    // come from a new one.
    Advance(animator, 20);  // the 0.2 s state has ended
    EXPECT_FALSE(stab()) << "a second pass plays nothing";
    cube.GetComponent<Game::ItemComp>().isCollectedAnimationPlayed = false;  // as a take does
    EXPECT_TRUE(stab());

    hook.RemoveComponent<Game::MovingUpComp>();
    // The flag is cleared and the state has run out, so the missing MovingUpComp is the only thing
    // left that can stop the stab.
    cube.GetComponent<Game::ItemComp>().isCollectedAnimationPlayed = false;
    Advance(animator, 20);
    EXPECT_FALSE(stab()) << "a returning hook stabs nothing";
}

TEST_F(CubeAnimationTest, TheHookIdlesAfterJustOverFiveSecondsWithoutATouch) {
    Build({"."});
    MakeHook(0);
    Engine::Animator* animator = AddAnimator(hook, "Resources/Animators/Hook.anim.json");
    // Returns the frames in which the idle state begins, by comparing the state before and after
    // each Advance. Frames count from 1, so touchAt = 0 means no touch at all.
    const auto idleStarts = [&](int frames, int touchAt) {
        std::vector<int> starts;
        for (int frame = 1; frame <= frames; ++frame) {
            Hold(frame == touchAt);
            systems.Get<Game::HookAnimationSystem>().Update();
            const bool wasIdle = animator->IsState(0, AnimC::StateHash::Base_Layer_ArrowIdle);
            Advance(animator);
            if (!wasIdle && animator->IsState(0, AnimC::StateHash::Base_Layer_ArrowIdle)) starts.push_back(frame);
        }
        return starts;
    };
    // 1/64 s frames: the count passes 5 s in the 321st frame.
    EXPECT_EQ(idleStarts(12 * 64, 0), (std::vector<int>{321, 642}));
    // The system keeps its count between calls: the first run ends 126 frames after its last idle,
    // and these would shift the next result. In the second run the touched frame is itself
    // counted, so frames 100 to 420 make up the 321 needed.
    systems.Get<Game::HookAnimationSystem>().idleTime = 0.0f;
    EXPECT_EQ(idleStarts(700, 100), (std::vector<int>{100 + 320})) << "a touch starts the count again";
}

class CubeFlashTest : public CubeAnimationTest {
protected:
    // A failed ASSERT here ends the set-up and the test body is not run, so the tests can use the
    // pointers without checking them. The cube's own material is stored before any state plays,
    // and it must differ from the white one or the comparisons would prove nothing.
    void SetUp() override {
        systems.Get<Game::CubeDestroyAnimationSystem>().PreAwake();
        cube = Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(*world, Engine::Resources::Load("Level/Cube_Red"));
        ASSERT_TRUE(cube.HasComponent<Game::ChangeBackMaterialComp>());
        const auto& flash = cube.GetComponent<Game::ChangeBackMaterialComp>();
        renderer = flash.renderer.Get();
        animator = cube.GetComponent<Tavro::Misc::AnimatorComp>().animator.Get();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(flash.whiteMaterial, nullptr);
        own = renderer->GetMaterial();
        white = flash.whiteMaterial;
        ASSERT_NE(own, white);
    }
    [[nodiscard]] float NormalizedTime() { return animator->CurrentState(0).normalizedTime; }

    Entity cube;
    Engine::MeshRenderer* renderer = nullptr;
    Engine::Animator* animator = nullptr;
    std::shared_ptr<Engine::Material> own;
    std::shared_ptr<Engine::Material> white;
};

TEST_F(CubeFlashTest, WhiteFromTheStartOfTheDestroyStateToOneTwentyEighth) {
    host.Step(2);
    EXPECT_EQ(renderer->GetMaterial(), own) << "nothing before the state plays";
    animator->Play(AnimC::StateName::Base_Layer_CubeDestroy);
    bool sawWhite = false;
    for (int frame = 0; frame < 10; ++frame) {
        host.Step();
        ASSERT_TRUE(animator->IsState(0, AnimC::StateHash::Base_Layer_CubeDestroy));
        const bool isWhite = renderer->GetMaterial() == white;
        EXPECT_EQ(isWhite, NormalizedTime() < 1.0f / 28.0f) << "at " << NormalizedTime();
        // Guards against an empty pass: if no sampled frame fell before 1/28, the comparison above
        // would hold without white ever being shown.
        sawWhite = sawWhite || isWhite;
    }
    EXPECT_TRUE(sawWhite);
}

TEST_F(CubeFlashTest, ALongFrameFiresBothListenersAndEndsOnTheOwnMaterial) {
    host.Step();
    // At speed 10 one frame advances the state by 10/64 s, about 0.16 s, so the start and the end
    // of the flash fall in the same step. Ending on white would mean that they ran in the wrong
    // order or that the second was missed.
    animator->speed = 10.0f;  // the first frame of the state passes 1/28
    animator->Play(AnimC::StateName::Base_Layer_CubeDestroy);
    host.Step();
    ASSERT_GT(NormalizedTime(), 1.0f / 28.0f);
    EXPECT_EQ(renderer->GetMaterial(), own);
}

TEST_F(CubeFlashTest, ListenersOfACubeWhoseEntityIsGoneDoNothing) {
    host.Step();
    // The entity goes first, its object stays to the end of the frame (and longer for a pooled cube).
    Engine::GameObject* object = animator->gameObject();
    // Only the entity is destroyed here; the animator pointer stays usable for the Play below
    // because its object is still there.
    cube.Destroy();
    ASSERT_NE(object, nullptr);
    animator->Play(AnimC::StateName::Base_Layer_CubeDestroy);
    GameTest::ErrorLog errors;
    host.Step(3);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

}  // namespace
