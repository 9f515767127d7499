/*
 * Builds the small level that the hook tests play on, and places cubes, blockers and finger
 * samples in it. The constructor wires camera, grid, move counter, hook and follow target into one
 * world, and the helpers then write through the grid entity's own component. An occupant needs
 * both a world position and a cell entry, so the Put helpers set the two together.
 */
#include "HookTestSupport.h"

#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/ItemComp.h"
#include "game/MoveCountSystem.h"
#include "input/FingerInput.h"
#include "input/FingerManagerMono.h"

namespace GameTest {

using Engine::Vector3;
using Tavro::Ecs::Entity;

HookBoardFixture::HookBoardFixture() {
    world->Inject(levelState);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;

    grid = MakeTransformEntity({0, 0, 0}, "Grid");
    Tavro::Grid::GridComp gridComp;
    gridComp.gridTransform = TransformOf(grid);
    Tavro::Grid::GridDescription description;
    description.size = {5, 14};
    description.cellSize = {1, 1};
    gridComp.gridContainer = std::make_shared<Tavro::Grid::GridContainer<Entity>>(description);
    // Needs the container from the line above, and runs before the component is copied onto the
    // entity.
    gridComp.InitializeCells();
    grid.AddComponent(gridComp);
    grid.AddComponent(Game::GameGridComp{{}, 0, E, M});
    Tavro::Grid::GridFallStatusComp status{};
    // A shot is dropped while this is false, so the board starts at rest.
    status.isFallingFinished = true;
    grid.AddComponent(status);

    const Entity moves = world->CreateEntity();
    Game::MoveCountComp moveCount{};
    moveCount.moveCount = 5;
    moves.AddComponent(moveCount);

    hook = MakeTransformEntity({0, -9, 0}, "Hook");
    Game::HookComp hookComp;
    // The list must exist from the start, because Carried() dereferences it.
    hookComp.carryingEntities = std::make_shared<std::vector<Entity>>();
    hook.AddComponent(hookComp);
    follow = MakeTransformEntity({0, -9, 0}, "Follow");
    follow.AddComponent(Game::HookInputFollowComp{});
    // The finger state is static and outlives a fixture, so the manager is made only when none is
    // present and old samples are cleared.
    if (Tavro::Input::FingerManagerMono::instance.Get() == nullptr) Tavro::Input::FingerManagerMono::InitRuntime();
    Tavro::Input::FingerInput::ResetAll();
}

// Cell (2, 3), for example, puts the cube at x = 0, y = -3.5.
Entity HookBoardFixture::PutCube(int x, int y, const char* colour) {
    const Entity cube = MakeTransformEntity(Grid().GridPosToWorldPos({x, y}), "Cube");
    Game::ItemComp item{};
    item.itemType = colour;
    cube.AddComponent(item);
    Grid().SetCell(cube, x, y);
    return cube;
}

Entity HookBoardFixture::PutBlocker(int x, int y) {
    const Entity blocker = MakeTransformEntity(Grid().GridPosToWorldPos({x, y}), "Gap");
    Grid().SetCell(blocker, x, y);
    return blocker;
}

// Only stores the sample; no frame runs here, so the caller updates the systems afterwards.
void HookBoardFixture::Finger(float worldX, bool down, bool up) {
    Tavro::Input::Finger finger;
    const Vector3 screen = camera->WorldToScreen({worldX, 0, 0});
    finger.pos = {screen.x, screen.y};
    finger.down = down;
    finger.upThisFrame = up;
    Tavro::Input::FingerInput::SetDefault(finger);
}

}  // namespace GameTest
