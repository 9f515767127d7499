// The grid-fall test scene from the real assets: the board filled at the start, and tap editing with the
// modifier keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "GameTestSupport.h"
#include "LevelTestAssets.h"
#include "bridge/GameObjectEntity.h"
#include "cheat/CheatManager.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/render/Camera.h"
#include "engine/testing/Host.h"
#include "game/GameSettings.h"
#include "game/GridFallComponents.h"
#include "game/GridFallExampleSystem.h"
#include "game/GridItemComp.h"
#include "game/GridLevelController.h"
#include "game/GridPrefabReferences.h"
#include "game/LevelEndDetectionSystem.h"
#include "game/PrefabReferences.h"
#include "game/grid/GridComp.h"

namespace {

// Reads the name through the entity's transform, so the entity must be alive and carry a
// TransformComp.
std::string NameOf(Tavro::Ecs::Entity e) {
    return e.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->gameObject()->name;
}

using Engine::KeyCode;
using Engine::Vector2Int;
using Tavro::Ecs::Entity;
using Tavro::Grid::GridComp;

// Every test gets its own host and a freshly loaded scene, so edits made by one test cannot reach
// another. The helpers dereference the controller unchecked, which is why each test first asserts
// that it was found.
class GridFallTestSceneTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros because they return a value-less result, so a
    // failed load is only recorded here and leaves the controller null for the tests to catch. The
    // single step lets the scene start before the controller is looked up.
    GridFallTestSceneTest() {
        GameTest::RegisterTypes();
        EXPECT_TRUE(host.LoadScene("Scenes/TestGridFall"));
        host.Step();
        controller = Engine::FindFirst<Game::GridLevelController>();
    }

    // Returns a copy of the component. The cells sit in a container held by shared pointer, so a
    // copy still shows the current occupants, while positions and size come from the same board.
    [[nodiscard]] GridComp Board() const {
        return Tavro::Ecs::FilterExtensions::Q(*controller->world).Singleton<GridComp>().ref1();
    }
    // The lambda's parameter type is the query: only entities carrying a GridItemComp are visited.
    [[nodiscard]] int GridItems() const {
        int count = 0;
        Tavro::Ecs::FilterExtensions::Q(*controller->world).For([&count](Game::GridItemComp&) { ++count; });
        return count;
    }
    // A finger-down over the centre of `cell` with the modifier held, then its lift.
    void Tap(Vector2Int cell, KeyCode modifier = KeyCode::None) {
        // The cell is not checked against the board, so a column such as -3 simply gives a screen
        // point beside it.
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreen(Board().GridPosToWorldPos(cell));
        // The modifier goes down before the finger, so the frame that sees the touch also sees the
        // key held.
        if (modifier != KeyCode::None) host.Script().KeyDown(modifier);
        host.MouseDown({screen.x, screen.y});
        // This step must separate press and lift; without it both would fall into one frame.
        host.Step();
        host.MouseUp({screen.x, screen.y});
        if (modifier != KeyCode::None) host.Script().KeyUp(modifier);
        // The second step lets the lift be handled, so the next tap starts with no finger or key
        // down.
        host.Step();
    }

    // In the editor: the cheat registry records, and analytics events are written to the log.
    Engine::Testing::Host host{[] {
        auto options = GameTest::HostOver(CUBEHOOK_ASSETS_DIR);
        options.editor = true;
        return options;
    }()};
    Game::GridLevelController* controller = nullptr;
};

// Scans the whole board right after the first step, before any input. Each cell must hold either
// one of the four authored items or a generated one that can fall.
TEST_F(GridFallTestSceneTest, EveryEmptyCellIsFilledWithAFallingItemAroundTheAuthoredOnes) {
    ASSERT_NE(controller, nullptr);
    const GridComp board = Board();
    const Vector2Int size = board.Description().size;
    const std::vector<std::string> authored = {"Gap", "Group Left", "Group Right", "Fixed Item"};
    int made = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const Entity occupant = board.GetCell(x, y);
            // Stops the test at a dead occupant, since reading its name or components next would
            // be invalid.
            ASSERT_TRUE(occupant.IsAlive()) << x << ", " << y;
            const std::string name = NameOf(occupant);
            if (std::find(authored.begin(), authored.end(), name) != authored.end()) continue;
            EXPECT_TRUE(occupant.HasComponent<Game::GridFallComp>()) << name;
            EXPECT_TRUE(occupant.HasComponent<Game::GridItemComp>()) << name;
            ++made;
        }
    // The authored items take one cell each, hence the 4. A missing or doubly placed one would
    // change the count even if every cell were occupied.
    EXPECT_EQ(made, size.x * size.y - 4);
    EXPECT_EQ(NameOf(board.GetCell(2, 3)), "Gap");
    EXPECT_EQ(NameOf(board.GetCell(4, 5)), "Fixed Item");
    EXPECT_EQ(NameOf(board.GetCell(0, 1)), "Group Left");
    EXPECT_EQ(NameOf(board.GetCell(1, 1)), "Group Right");
}

// Follows column 3 through two removals and two refills. Items move towards higher rows here, so
// emptying row 6 pulls the column up and the free cell appears at row 0. The item count goes from
// n to n - 1, back to n, then once more through the same cycle.
TEST_F(GridFallTestSceneTest, ControlEmptiesACellThatTheColumnFallsIntoShiftAndPlainTapsFillIt) {
    ASSERT_NE(controller, nullptr);
    const int items = GridItems();
    // Both handles are taken before the tap, because afterwards the cells no longer tell which
    // entity was where.
    const Entity top = Board().GetCell(3, 6);
    const Entity below = Board().GetCell(3, 5);

    Tap({3, 6}, KeyCode::LeftControl);
    EXPECT_FALSE(top.IsAlive());
    EXPECT_EQ(GridItems(), items - 1);
    // The removal shows at once, but the fall takes time, so 60 frames pass before the cells are
    // compared.
    host.Step(60);
    EXPECT_EQ(Board().GetCell(3, 6), below) << "the column fell up into the emptied cell";
    // The next tap only proves a fill if its cell is empty, so anything else ends the test here.
    ASSERT_TRUE(Board().IsEmpty({3, 0}));

    Tap({3, 0}, KeyCode::LeftShift);
    const Entity falling = Board().GetCell(3, 0);
    ASSERT_TRUE(falling.IsAlive());
    EXPECT_TRUE(falling.HasComponent<Game::GridFallComp>());
    EXPECT_EQ(GridItems(), items);

    // Emptying row 6 again lifts the column by one, which carries the Shift-made item from row 0
    // to row 1 and frees row 0 for the plain tap.
    Tap({3, 6}, KeyCode::LeftControl);
    host.Step(60);
    EXPECT_EQ(Board().GetCell(3, 1), falling) << "the Shift item falls like the others";
    ASSERT_TRUE(Board().IsEmpty({3, 0}));
    Tap({3, 0});
    const Entity fixed = Board().GetCell(3, 0);
    ASSERT_TRUE(fixed.IsAlive());
    // A plain tap makes an item without GridFallComp, which is what sets it apart from the Shift
    // item; it still counts as a grid item.
    EXPECT_FALSE(fixed.HasComponent<Game::GridFallComp>());
    EXPECT_TRUE(fixed.HasComponent<Game::GridItemComp>());
    EXPECT_EQ(GridItems(), items);
}

// The two final checks complement each other: an overwritten cell would change the occupant, while
// an item added or removed elsewhere would change the count.
TEST_F(GridFallTestSceneTest, TapsOnOccupiedCellsOrOffTheGridChangeNothing) {
    ASSERT_NE(controller, nullptr);
    const int items = GridItems();
    const Entity occupant = Board().GetCell(0, 3);
    Tap({0, 3});
    Tap({0, 3}, KeyCode::LeftShift);
    Tap({7, 3}, KeyCode::LeftControl);
    Tap({-3, 3});
    EXPECT_EQ(Board().GetCell(0, 3), occupant);
    EXPECT_EQ(GridItems(), items);
}

TEST_F(GridFallTestSceneTest, NeedsNoGameSettingsReportsItsStartOnceAndListsNoStartUpSystemAsCheat) {
    ASSERT_NE(controller, nullptr);
    host.Step(10);
    EXPECT_EQ(controller->world->GetInjection<Game::GameSettings>(), nullptr);
    EXPECT_EQ(controller->world->GetInjection<Game::PrefabReferences>(), nullptr);
    for (const Engine::Testing::LogLine& line : host.LogLines())
        EXPECT_TRUE(line.type == Engine::LogType::Info || line.type == Engine::LogType::Warning) << line.message;
    // Covers the step in the fixture's constructor as well as the ten above, so a start reported
    // again on a later frame would fail.
    EXPECT_EQ(host.LogLinesContaining("level_started_common", Engine::LogType::Info).size(), 1u);
    // The detection system offers cheat triggers, but it is made before the controller listens for new systems.
    bool controllerRecorded = false;
    for (const Tavro::Cheat::CheatObject& record : Tavro::Cheat::CheatManager::ScannedObjects()) {
        EXPECT_NE(record.trackedObject.Type(), std::type_index(typeid(Game::LevelEndDetectionSystem)));
        // Once a record matches, the flag stays true. It also keeps the check above meaningful,
        // which would pass on an empty list.
        controllerRecorded |= record.trackedObject.Type() == std::type_index(typeid(Game::GridLevelController));
    }
    EXPECT_TRUE(controllerRecorded);
}

// Authored items off the board are skipped by name instead of being written outside the cells.
TEST(GridFallExampleSystemTest, AnAuthoredItemOutsideTheGridIsSkippedWithAnErrorNamingIt) {
    GameTest::RegisterTypes();
    GameTest::LevelTestAssets assets;
    Engine::Testing::Host host{GameTest::HostOver(assets.Root())};
    Tavro::Ecs::World world(64);
    Tavro::Ecs::SystemManager systems(world);

    Engine::GameObject* grid = Engine::GameObject::Create("Grid");
    grid->AddComponent<Tavro::EcsOrvex::GameObjectEntity>();
    Engine::GameObject* stray = Engine::GameObject::Create("Stray Item");
    // The board below is a single unit cell, so five units to the side lies outside it. The inside
    // item keeps its default position and lands in cell (0, 0).
    stray->transform()->localPosition = {5.0f, 0.0f, 0.0f};
    stray->AddComponent<Tavro::EcsOrvex::GameObjectEntity>();
    Engine::GameObject* inside = Engine::GameObject::Create("Inside Item");
    inside->AddComponent<Tavro::EcsOrvex::GameObjectEntity>();
    // Must come after the objects get their GameObjectEntity and before any of their entity fields
    // is used below.
    Tavro::EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(world);

    GridComp board{};
    board.gridContainer = std::make_shared<Tavro::Grid::GridContainer<Entity>>(
        Tavro::Grid::GridDescription{{1, 1}, {1.0f, 1.0f}});
    // The container has to be assigned first, since it holds the cells being set up.
    board.InitializeCells();
    board.gridTransform = grid->transform();
    // The entity receives a copy that shares the container, so the local board can still be read
    // after the system has filled the cell.
    grid->GetComponent<Tavro::EcsOrvex::GameObjectEntity>()->entity.AddComponent(board);
    stray->GetComponent<Tavro::EcsOrvex::GameObjectEntity>()->entity.AddComponent(Game::GridItemComp{});
    const Entity insideEntity = inside->GetComponent<Tavro::EcsOrvex::GameObjectEntity>()->entity;
    insideEntity.AddComponent(Game::GridItemComp{});

    // Created just before Awake, so that the count of one below concerns that call.
    GameTest::ErrorLog errors;
    systems.Get<Game::GridFallExampleSystem>().Awake();  // the one cell is taken: no template is needed
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("'Stray Item'"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(board.GetCell(0, 0), insideEntity);
}

}  // namespace
