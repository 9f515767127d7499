// The play window: lifting past empty rows, the marker that freezes it, forced moves and the camera's follow.

#include "game/CameraMovementSystem.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/ShotComponents.h"

using Engine::Vector3;
using Game::CameraMovementComp;
using Game::CameraMovementSystem;
using Tavro::Ecs::Entity;

namespace {

// The camera starts at y = 0 with an untouched target, so the target's y reads directly as the
// number of rows the window has moved.
class CameraMovementSystemTest : public GameTest::BoardFixture {
protected:
    // A 1-wide board of `height` rows with one cube at `cubeRow`; window E = 1, M = 6.
    void BuildBoard(int height, int cubeRow) {
        std::vector<std::string> rows(static_cast<std::size_t>(height), ".");
        // Strings run from the far end, so the row is flipped: height 12 and cubeRow 4 put the
        // cube in string 7.
        rows[static_cast<std::size_t>(height - 1 - cubeRow)] = "R";
        Build(rows);
        // Replaces the window that Build derived from the board's height, so the far row is 6
        // however tall the board is.
        Window().indexDown = 0;
        Window().emptyHeightCount = 1;
        Window().maxHeightCount = 6;
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->transform();
        Tavro::EcsOrvex::TransformComp transform;
        transform.transform = camera;
        cameraEntity = world->CreateEntity();
        cameraEntity.AddComponent(transform);
        cameraEntity.AddComponent(CameraMovementComp{});
        Cameras().Awake();
    }
    CameraMovementSystem& Cameras() { return systems.Get<CameraMovementSystem>(); }
    [[nodiscard]] float TargetY() const { return cameraEntity.GetComponent<CameraMovementComp>().targetPos.y; }

    Engine::Transform* camera = nullptr;
    Entity cameraEntity;
};

TEST_F(CameraMovementSystemTest, EmptyRowsAtTheWindowsStartLiftItInOneFrameAndTheCameraFollows) {
    BuildBoard(12, 4);
    Cameras().Update();
    // Rows 1, 2 and 3 are empty and the cube is in row 4, so the lift is 3 and the entry row moves
    // from 1 to 4.
    EXPECT_EQ(Window().indexDown, 3);
    EXPECT_FLOAT_EQ(TargetY(), 3.0f);
    float last = camera->position().y;
    // 300 frames are about 4.7 s, long enough to settle. Comparing with the previous height each
    // time also catches a camera that dips on its way up.
    for (int i = 0; i < 300; ++i) {
        Cameras().Update();
        EXPECT_GE(camera->position().y, last);
        EXPECT_LE(camera->position().y, 3.0f) << "no overshoot";
        last = camera->position().y;
    }
    EXPECT_NEAR(last, 3.0f, 1e-3f);
    EXPECT_EQ(Window().indexDown, 3) << "the cube is now at the entry row";
}

TEST_F(CameraMovementSystemTest, NothingLiftsWhileTheHookCarriesCubes) {
    BuildBoard(12, 4);
    // The marker sits on an entity of its own, not on the grid. The same board without it lifts by
    // 3.
    world->CreateEntity().AddComponent(Game::DoNotUpdateIndexDownComp{});
    Cameras().Update();
    EXPECT_EQ(Window().indexDown, 0);
    EXPECT_FLOAT_EQ(TargetY(), 0.0f);
}

struct LiftCase {
    const char* name;
    int height;
    int cubeRow;
    int lift;
};

class LiftRows : public CameraMovementSystemTest, public ::testing::WithParamInterface<LiftCase> {};

// With E = 1 and M = 6 the scan covers rows 1 to 5. A cube in row 6 or row 0 is outside it, so no
// cube is found and nothing lifts. In the board of 10 rows, three empty rows would allow a lift of
// 3, but 6 + 1 + 2 = 9 is already the last row, so the lift stops at 1.
TEST_P(LiftRows, TheLiftCountsRowsFromTheEntryRowUpToButNotIncludingTheFarRow) {
    BuildBoard(GetParam().height, GetParam().cubeRow);
    Cameras().Update();
    EXPECT_EQ(Window().indexDown, GetParam().lift);
}

INSTANTIATE_TEST_SUITE_P(Boards, LiftRows,
                         ::testing::Values(LiftCase{"OnlyInTheFarRow", 12, 6, 0},
                                           LiftCase{"BeforeTheEntryRow", 12, 0, 0},
                                           LiftCase{"CappedToKeepTwoRowsPastTheFarRow", 10, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMovementSystemTest, AForcedMoveShiftsWindowAndTargetAtOnce) {
    BuildBoard(12, 1);
    // The window starts at 4 while the target is still at 0, so the results 2 and -2 show that
    // both are shifted by the amount, not set to a common value. No Update runs in between.
    Window().indexDown = 4;
    Cameras().ForceCameraMovement(-2);
    EXPECT_EQ(Window().indexDown, 2);
    EXPECT_FLOAT_EQ(TargetY(), -2.0f);
}

}  // namespace
