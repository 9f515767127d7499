// The release shake: its three phases frame by frame, and which occupants of the receiving column shake.

#include "game/CubeReleaseSystem.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/CubeLocalMovementCoroutineComp.h"
#include "game/HookComp.h"
#include "game/ShotComponents.h"

using Engine::Vector3;
using Tavro::Ecs::Entity;

namespace {

class CubeReleaseSystemTest : public GameTest::BoardFixture {
protected:
    /// A hook carrying `carried` that has just put into column gridX.
    Entity Release(int gridX, std::vector<Entity> carried) {
        const Entity hook = world->CreateEntity();
        hook.AddComponent(Game::HookComp{{}, std::make_shared<std::vector<Entity>>(std::move(carried)), {}});
        hook.AddComponent(Game::CubeReleaseComp{{}, gridX});
        return hook;
    }
    void Frame() { systems.Get<Game::CubeReleaseSystem>().Update(); }
};

TEST_F(CubeReleaseSystemTest, TheModelRisesFallsAndReturnsWhileTheCubeStays) {
    Build({"...",
           ".R.",
           "..."});
    const Entity cube = At(1, 1);
    Engine::Transform* model = AddModel(cube);
    const Vector3 cubeStart = PositionOf(cube);
    const Entity hook = Release(1, {});

    std::vector<float> y;  // the model's local height after each frame
    std::vector<bool> shaking;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        y.push_back(model->localPosition.y);
        shaking.push_back(cube.HasComponent<Game::CubeLocalMovementCoroutineComp>());
        EXPECT_EQ(PositionOf(cube).y, cubeStart.y) << "frame " << frame + 1;
    }
    EXPECT_FALSE(hook.HasComponent<Game::CubeReleaseComp>());
    // 1/64 s frames: a quarter (0.125 s) is 8 frames, each phase sets its end point one frame after reaching it.
    EXPECT_GT(y[0], 0.0f) << "the first step already moves the model";
    for (int i = 1; i < 8; ++i) EXPECT_GT(y[i], y[i - 1]) << "rising at frame " << i + 1;
    EXPECT_FLOAT_EQ(y[7], 0.1f) << "up by 0.125 s";
    EXPECT_FLOAT_EQ(y[8], 0.1f);
    EXPECT_NEAR(y[16], 0.0f, 0.02f) << "half way down in the middle of the second phase";
    EXPECT_FLOAT_EQ(y[24], -0.1f) << "down after a further 0.25 s";
    EXPECT_FLOAT_EQ(y[25], -0.1f);
    EXPECT_FLOAT_EQ(y[33], 0.0f) << "back after a further 0.125 s";
    EXPECT_TRUE(shaking[33]) << "the end point is set in the next frame";
    EXPECT_FLOAT_EQ(y[34], 0.0f);
    EXPECT_FALSE(shaking[34]) << "ended in the 35th frame";
    EXPECT_FLOAT_EQ(y[39], 0.0f);
}

TEST_F(CubeReleaseSystemTest, TheCarriedCubesAndTheColumnFromBeforeTheEntryToTwoBeyondTheFarRowShake) {
    // Rows 0 .. 7; window E = 2, M = 4: the shaken rows are 1 .. 6.
    Build({".R",
           ".R",
           ".R",
           ".R",
           ".R",
           ".R",
           ".R",
           "RR"});
    Window().emptyHeightCount = 2;
    Window().maxHeightCount = 4;
    for (int y = 0; y < 8; ++y) AddModel(At(1, y));
    AddModel(At(0, 0));
    const Entity carried = MakeCube({1, 1}, "Red", false, 0.0f);
    AddModel(carried);
    Release(1, {carried});
    Frame();
    EXPECT_TRUE(carried.HasComponent<Game::CubeLocalMovementCoroutineComp>());
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(At(1, y).HasComponent<Game::CubeLocalMovementCoroutineComp>(), y >= 1 && y <= 6) << "row " << y;
    EXPECT_FALSE(At(0, 0).HasComponent<Game::CubeLocalMovementCoroutineComp>()) << "another column";
}

}  // namespace
