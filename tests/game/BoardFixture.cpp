/*
 * Turns a drawing made of strings into a grid entity and cube entities that systems can run on.
 * Build creates the grid entity and its three components first, then makes a cube for each
 * character other than a dot and records it both in the board and in the cells map. MakeCube and
 * RowOf read the board through gridEntity, so Build has to run before either of them. Link,
 * AddModel and AddAnimator add parts to cubes that already exist.
 */
#include "BoardFixture.h"

#include <cctype>

#include "game/GridFallComponents.h"
#include "game/ItemComp.h"
#include "misc/AnimatorComp.h"

namespace GameTest {

using Engine::Vector2Int;
using Tavro::Ecs::Entity;
using Tavro::Grid::GridComp;
using Tavro::Grid::GridContainer;
using Tavro::Grid::GridDescription;

void BoardFixture::Build(const std::vector<std::string>& rows, float speed) {
    // The width comes from the first string, so the others must be at least as long. An empty list
    // makes at(0) throw.
    const Vector2Int size{static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size())};
    GridComp board;
    board.gridContainer = std::make_shared<GridContainer<Entity>>(GridDescription{size, {1.0f, 1.0f}});
    board.InitializeCells();
    gridEntity = world->CreateEntity();
    board.gridEntity = gridEntity;
    gridEntity.AddComponent(board);
    Tavro::Grid::GridFallStatusComp mirror{};
    mirror.gridContainer = std::make_shared<GridContainer<Entity>>(board.Description());
    mirror.InitializeCells();
    gridEntity.AddComponent(mirror);
    Game::GameGridComp window{};
    window.maxHeightCount = size.y - 1;
    gridEntity.AddComponent(window);

    for (int row = 0; row < size.y; ++row) {
        // The drawing is read from its last string upward: with 8 strings, row 0 is rows[7] and
        // row 7 is rows[0].
        const std::string& line = rows[static_cast<std::size_t>(size.y - 1 - row)];
        for (int x = 0; x < size.x; ++x) {
            const char c = line[static_cast<std::size_t>(x)];
            if (c == '.') continue;
            Entity e;
            if (c == '#') {
                e = MakeCube({x, row}, "", false, 0.0f);
                // MakeCube gives every entity an ItemComp; without it the block fills its cell but
                // has no colour to match.
                e.RemoveComponent<Game::ItemComp>();
            } else if (c == 'g') {
                e = MakeCube({x, row}, "", true, 0.0f);
                e.RemoveComponent<Game::ItemComp>();
                e.AddComponent(Tavro::Grid::GridFallGapComp{{}, Entity::Null});
            } else {
                // The letter picks the colour and its case picks the motion: 'r' is a falling Red,
                // 'B' a fixed Blue. A letter other than r or R gives Blue.
                const std::string type = std::tolower(c) == 'r' ? "Red" : "Blue";
                e = MakeCube({x, row}, type, std::islower(c) != 0, speed);
            }
            Board().SetCell(e, {x, row});
            cells[{x, row}] = e;
        }
    }
}

Entity BoardFixture::MakeCube(Vector2Int cell, const std::string& itemType, bool falls, float speed) {
    Engine::GameObject* object = Engine::GameObject::Create("Cube");
    object->transform()->SetPosition(Board().GridPosToWorldPos(cell));
    Tavro::EcsOrvex::TransformComp transform;
    transform.transform = object->transform();
    const Entity e = world->CreateEntity();
    e.AddComponent(transform);
    Game::ItemComp item{};
    item.itemType = itemType;
    e.AddComponent(item);
    if (falls) {
        Game::GridFallComp fall{};
        fall.speed = speed;
        e.AddComponent(fall);
    }
    return e;
}

void BoardFixture::Link(const std::vector<Entity>& members) {
    for (const Entity m : members) {
        Tavro::Grid::GridFallConnectionComp connection{};
        // Each member lists the others but not itself: in a group of three, each list holds two
        // entities. A single member gets an empty list.
        for (const Entity other : members)
            if (other != m) connection.gridFallConnectedEntities.push_back(other);
        m.AddComponent(connection);
    }
}

Engine::Transform* BoardFixture::AddModel(Entity e) {
    Engine::GameObject* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(e.GetComponent<Tavro::EcsOrvex::TransformComp>().transform.Get(), false);
    return model->transform();
}

Engine::Animator* BoardFixture::AddAnimator(Entity e, const char* controller) {
    Engine::GameObject* object = e.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->gameObject();
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->controller = controller;
    e.AddComponent(Tavro::Misc::AnimatorComp{{}, animator});
    return animator;
}

float BoardFixture::RowOf(Entity e) const {
    // Cells are one unit high, so the world distance from row 0's centre is already a number of
    // rows.
    return PositionOf(e).y - Board().GridPosToWorldPos(Vector2Int{0, 0}).y;
}

}  // namespace GameTest
