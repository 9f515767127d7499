// The hook shot: what a take takes, where a put puts, what a move costs, and the two legs' timing.

#include "HookTestSupport.h"
#include "ecs/FilterExtensions.h"
#include "engine/Time.h"
#include "game/GameSettings.h"
#include "game/GridFallStatusComp.h"
#include "game/HookAndReleaseSystem.h"
#include "game/ItemComp.h"
#include "game/MoveCountSystem.h"
#include "game/PrefabReferences.h"
#include "engine/Resources.h"
#include "game/HookProjectionComp.h"
#include "game/ShotComponents.h"
#include "misc/CoroutineSystem.h"
#include "tween/TweenComp.h"
#include "tween/TweenSystem.h"

using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Ecs::Entity;

namespace {

class HookAndReleaseSystemTest : public GameTest::HookBoardFixture {
protected:
    void SetUp() override {
        Engine::detail::Clock().delta = 1.0f / 64.0f;
        world->Inject(std::make_shared<Game::GameSettings>());
    }
    Game::HookAndReleaseSystem& Shot() { return systems.Get<Game::HookAndReleaseSystem>(); }
    /// The part of a frame the shot lives in: its start, then the tweens and routines.
    void Frame() {
        Shot().Update();
        systems.Get<Tavro::Tween::TweenSystem>().Update();
        systems.Get<Tavro::Misc::CoroutineSystem>().Update();
    }
    void Fire() { hook.AddComponent(Game::ReleaseHookComp{}); }
    /// Fires and plays frames until the hook is back (at most 5 s).
    void ShootAndReturn() {
        Fire();
        Frame();
        for (int i = 0; i < 320 && hook.HasComponent<Game::MoveHookComp>(); ++i) Frame();
        ASSERT_FALSE(hook.HasComponent<Game::MoveHookComp>());
    }
    void AimAtColumn(int x) {
        TransformOf(hook)->SetPosition({static_cast<float>(x - 2), -9, 0});
        TransformOf(follow)->SetPosition({static_cast<float>(x - 2), -9, 0});
    }
    int Moves() {
        int moves = 0;
        Tavro::Ecs::FilterExtensions::Q(*world).For([&](Game::MoveCountComp& m) { moves = m.moveCount; });
        return moves;
    }
    /// Two red cubes hanging from the hook, as a take of column `fromColumn` leaves them.
    void Load(int fromColumn) {
        Shot().takeXIndex = fromColumn;
        for (int i = 0; i < 2; ++i) {
            const Entity cube = MakeTransformEntity({}, "Cube");
            cube.AddComponent(Game::ItemComp{{}, "Red", false, false});
            TransformOf(cube)->SetParent(TransformOf(hook));
            TransformOf(cube)->localPosition = {0, -static_cast<float>(i) - 0.55f, 0};
            Carried().push_back(cube);
        }
    }
};

TEST_F(HookAndReleaseSystemTest, AnEmptyHookTakesTheNearestRunOfOneColour) {
    // 10 units below the first leg's end, so the leg ends exactly at a frame's end.
    const float startY = Grid().GridPosToWorldPos({2, E + 1}).y + 0.55f - 10.0f;
    TransformOf(hook)->SetPosition({0, startY, 0});
    TransformOf(follow)->SetPosition({0, startY, 0});
    const Entity nearRed = PutCube(2, E, "Red");
    const Entity farRed = PutCube(2, E + 1, "Red");
    const Entity green = PutCube(2, E + 2, "Green");
    Fire();
    Frame();
    EXPECT_FALSE(hook.HasComponent<Game::ReleaseHookComp>());
    EXPECT_TRUE(hook.HasComponent<Game::MoveHookComp>());
    EXPECT_TRUE(hook.HasComponent<Game::MovingUpComp>());
    while (hook.HasComponent<Game::MovingUpComp>()) Frame();

    // The first leg ends 0.55 beyond the far red's centre, in the frame of the take.
    ExpectNear(HookPos(), Grid().GridPosToWorldPos({2, E + 1}) + Vector3{0, 0.55f, 0});
    EXPECT_TRUE(hook.HasComponent<Game::MovingDownComp>());
    ASSERT_EQ(Carried(), (std::vector<Entity>{farRed, nearRed}));
    ExpectNear(TransformOf(farRed)->localPosition, {0, -0.55f, 0});
    ExpectNear(TransformOf(nearRed)->localPosition, {0, -1.55f, 0});
    EXPECT_EQ(TransformOf(farRed)->parent(), TransformOf(hook));
    EXPECT_TRUE(Grid().IsEmpty(2, E));
    EXPECT_TRUE(Grid().IsEmpty(2, E + 1));
    EXPECT_EQ(Grid().GetCell(2, E + 2), green);
    EXPECT_FALSE(Tavro::Ecs::FilterExtensions::Q(*world).Include<Game::DoNotUpdateIndexDownComp>().IsEmpty());
    EXPECT_EQ(Shot().takeXIndex, 2);

    while (hook.HasComponent<Game::MoveHookComp>()) Frame();
    EXPECT_FALSE(hook.HasComponent<Game::MovingDownComp>());
    EXPECT_NEAR(HookPos().y, startY, 1e-4f);
    EXPECT_EQ(Moves(), 5);  // a take is free
}

TEST_F(HookAndReleaseSystemTest, ARunEndsAtAGapAnotherColourOrTheFarRow) {
    struct Case {
        const char* name;
        std::vector<const char*> column;  // from the entry row away from the hook; "#" a gap, "" empty
        bool shoots;
        int runLength;
        int targetRow;  // the run's far end
    };
    const Case cases[] = {
        {"gap after two", {"Red", "Red", "#"}, true, 2, E + 1},
        {"empty cell ends it", {"Red", "", "Red"}, true, 1, E},
        {"other colour", {"Blue", "Red"}, true, 1, E},
        {"past the far row", {"Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red"}, true, M - E + 1, M},
        {"nearest is a gap", {"#", "Red"}, false, 0, 0},
        {"nearest after empties is a gap", {"", "", "#", "Red"}, false, 0, 0},
        {"empty play window", {}, false, 0, 0},
        {"first cube further in", {"", "", "Green", "Green"}, true, 2, E + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid().InitializeCells();
        for (std::size_t i = 0; i < c.column.size(); ++i) {
            const int y = E + static_cast<int>(i);
            if (std::string(c.column[i]) == "#") PutBlocker(1, y);
            else if (*c.column[i] != '\0') PutCube(1, y, c.column[i]);
        }
        AimAtColumn(1);
        Vector2Int target{};
        ASSERT_EQ(Shot().GetTargetGridPos(HookPos(), target), c.shoots);
        Fire();
        Frame();
        EXPECT_FALSE(hook.HasComponent<Game::ReleaseHookComp>());
        EXPECT_EQ(hook.HasComponent<Game::MoveHookComp>(), c.shoots);
        EXPECT_EQ(hook.HasComponent<Tavro::Tween::TweenComp>(), c.shoots);
        if (!c.shoots) continue;
        while (hook.HasComponent<Game::MoveHookComp>()) Frame();
        EXPECT_EQ(static_cast<int>(Carried().size()), c.runLength);
        EXPECT_EQ(target, (Vector2Int{1, c.targetRow}));
        for (int y = c.targetRow - c.runLength + 1; y <= c.targetRow; ++y) EXPECT_TRUE(Grid().IsEmpty(1, y));
        for (Entity cube : Carried()) TransformOf(cube)->SetParent(nullptr);
        Carried().clear();
    }
}

TEST_F(HookAndReleaseSystemTest, APutFillsTheCellsBeforeTheNearestOccupantAndCostsAMoveElsewhere) {
    struct Case {
        const char* name;
        int column;
        int takenFrom;
        int occupantRow;  // -1: nothing from the row before the entry row to the far row
        int firstRow;
        bool placeOnly;
    };
    const Case cases[] = {
        {"empty column: far row first", 3, 1, -1, M, false},
        {"before the nearest occupant", 3, 1, 6, 5, false},
        {"occupant in the entry row", 4, 1, E, E - 1, false},
        {"back into the take column", 1, 1, 7, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid().InitializeCells();
        if (c.occupantRow >= 0) PutCube(c.column, c.occupantRow, "Blue");
        AimAtColumn(c.column);
        Load(c.takenFrom);
        const int movesBefore = Moves();
        const std::vector<Entity> cubes = Carried();
        Fire();
        Frame();
        while (hook.HasComponent<Game::MovingUpComp>()) Frame();
        // The put frame: cubes placed and the move counted, the cells left to the drop placement. The leg ended
        // one row short of the first cell; the return may have used the rest of the frame.
        ExpectNear(HookPos(), Grid().GridPosToWorldPos({c.column, c.firstRow - 1}), 20.0f / 64.0f);
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            EXPECT_EQ(TransformOf(cubes[i])->parent(), nullptr);
            ExpectNear(TransformOf(cubes[i])->position(),
                       Grid().GridPosToWorldPos({c.column, c.firstRow - static_cast<int>(i)}));
        }
        EXPECT_EQ(Moves(), movesBefore - (c.placeOnly ? 0 : 1));
        ASSERT_TRUE(hook.HasComponent<Game::DropComp>());
        EXPECT_EQ(hook.GetComponent<Game::DropComp>().placeOnly, c.placeOnly);
        EXPECT_EQ(hook.GetComponent<Game::CubeReleaseComp>().gridX, c.column);
        EXPECT_TRUE(hook.HasComponent<Game::MovingDownComp>());
        EXPECT_EQ(Carried(), cubes);  // the drop placement empties the list
        while (hook.HasComponent<Game::MoveHookComp>()) Frame();
        hook.RemoveComponent<Game::DropComp>();
        hook.RemoveComponent<Game::CubeReleaseComp>();
        Carried().clear();
    }
}

TEST_F(HookAndReleaseSystemTest, AShotIsDroppedWhileCubesFallOrWhenItsPutWouldLeaveTheGrid) {
    PutCube(2, E, "Red");
    AimAtColumn(2);
    grid.GetComponent<Tavro::Grid::GridFallStatusComp>().isFallingFinished = false;
    Fire();
    Frame();
    EXPECT_FALSE(hook.HasComponent<Game::ReleaseHookComp>());
    EXPECT_FALSE(hook.HasComponent<Game::MoveHookComp>());

    grid.GetComponent<Tavro::Grid::GridFallStatusComp>().isFallingFinished = true;
    Grid().InitializeCells();
    PutCube(3, 2, "Blue");  // two cubes before row 2 would need rows 1 and 0
    AimAtColumn(3);
    Load(1);
    Fire();
    Frame();
    EXPECT_FALSE(hook.HasComponent<Game::MoveHookComp>());
    EXPECT_EQ(Carried().size(), 2u);
    EXPECT_EQ(TransformOf(Carried()[0])->parent(), TransformOf(hook));
    EXPECT_EQ(Moves(), 5);
}

TEST_F(HookAndReleaseSystemTest, EachLegLastsDistanceOverSpeedAndTheReturnLandsAtTheFollowTargetsHeight) {
    PutCube(2, E, "Red");
    const float endY = Grid().GridPosToWorldPos({2, E}).y + 0.55f;
    TransformOf(hook)->SetPosition({0, endY - 10.0f, 0});  // 10 units: 0.5 s a leg at speed 20
    TransformOf(follow)->SetPosition({0, endY - 10.0f, 0});
    Fire();
    Frame();  // starts the shot and advances the first frame of the leg
    for (int frame = 1; frame < 31; ++frame) Frame();
    EXPECT_TRUE(hook.HasComponent<Game::MovingUpComp>()) << "not taken before the leg completes";
    EXPECT_TRUE(Grid().GetCell(2, E).IsAlive());
    Frame();
    EXPECT_TRUE(hook.HasComponent<Game::MovingDownComp>()) << "taken in the frame the leg completes";
    EXPECT_TRUE(Grid().IsEmpty(2, E));

    TransformOf(follow)->SetPosition({1.0f, endY - 8.0f, 0});  // the target moves during the return
    for (int frame = 0; frame < 31; ++frame) Frame();
    EXPECT_TRUE(hook.HasComponent<Game::MoveHookComp>());
    Frame();
    EXPECT_FALSE(hook.HasComponent<Game::MoveHookComp>());
    ExpectNear(HookPos(), {0, endY - 8.0f, 0});  // x stays that of the column
}

TEST_F(HookAndReleaseSystemTest, GhostsFillTheTakenCellsOneByOneAndALoadedShotRemovesThem) {
    auto* prefabs = Engine::GameObject::Create("Prefabs")->AddComponent<Game::PrefabReferences>();
    prefabs->itemProjectionPrefabsDict["Red"] = Engine::Resources::Load("Level/Ghost_Red");
    ASSERT_NE(prefabs->itemProjectionPrefabsDict["Red"].Get(), nullptr);
    world->Inject(std::shared_ptr<Game::PrefabReferences>(prefabs, [](Game::PrefabReferences*) {}));
    AimAtColumn(2);
    PutCube(2, E, "Red");
    PutCube(2, E + 1, "Red");
    Fire();
    Frame();
    while (hook.HasComponent<Game::MovingUpComp>()) Frame();
    Frame();  // the routine's first step comes in the second routine update
    auto& ghosts = Shot().projectionEntities;
    ASSERT_EQ(ghosts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ghosts[i].GetComponent<Game::ItemProjectionComp>().itemType, "Red");
        ExpectNear(TransformOf(ghosts[i])->position(), Grid().GridPosToWorldPos({2, E + 1 - static_cast<int>(i)}));
    }
    EXPECT_EQ(TransformOf(ghosts[0])->localScale.x, 1.0f);  // the far one first
    EXPECT_EQ(TransformOf(ghosts[1])->localScale.x, 0.0f);
    Frame();
    EXPECT_EQ(TransformOf(ghosts[1])->localScale.x, 0.0f);  // waits 0.025 s: two frames of 1/64
    for (int frame = 0; frame < 3 && TransformOf(ghosts[1])->localScale.x == 0.0f; ++frame) Frame();
    EXPECT_EQ(TransformOf(ghosts[1])->localScale.x, 1.0f);

    while (hook.HasComponent<Game::MoveHookComp>()) Frame();
    const std::vector<Entity> shown = ghosts;
    AimAtColumn(4);
    Fire();
    Frame();
    EXPECT_TRUE(ghosts.empty());
    for (Entity ghost : shown) EXPECT_FALSE(ghost.IsAlive());
}

}  // namespace
