#pragma once
// A small board drawn in ASCII: one grid entity (board, mirror, play window) and one entity per drawn cell.
//
// Rows are given far end first (the top string is the highest row), so a fall "up" moves toward the top of the
// drawing. Letters: '.' empty; r, b (falling red and blue cubes); R, B (fixed red and blue cubes); '#' a fixed
// block; 'g' a gap cell that lets items through.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "bridge/TransformComp.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector2Int.h"
#include "engine/testing/Host.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/LevelState.h"
#include "game/grid/GridComp.h"

namespace GameTest {

class BoardFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;

    BoardFixture() {
        RegisterTypes();
        Engine::detail::Clock().delta = kDt;
        world->Inject(levelState);
    }

    /// Builds the board; every falling cube gets `speed`. The window is anchored at row 0 with E = 0 and M = the
    /// last row unless set later.
    void Build(const std::vector<std::string>& rows, float speed = 16.0f);

    /// The entity drawn at (x, y) (rows counted from the bottom of the drawing).
    [[nodiscard]] Tavro::Ecs::Entity At(int x, int y) const { return cells.at({x, y}); }
    /// A cube entity with a transform at the centre of `cell` (not written into the board).
    Tavro::Ecs::Entity MakeCube(Engine::Vector2Int cell, const std::string& itemType, bool falls, float speed);
    /// Links the given cubes into one rigid group.
    void Link(const std::vector<Tavro::Ecs::Entity>& members);
    /// Gives the entity's object a model child at the local origin; its transform.
    Engine::Transform* AddModel(Tavro::Ecs::Entity e);
    /// Gives the entity's object an animator with the controller (assets-relative) and the entity its AnimatorComp.
    Engine::Animator* AddAnimator(Tavro::Ecs::Entity e, const char* controller = "Resources/Animators/Cube.anim.json");

    [[nodiscard]] Tavro::Grid::GridComp& Board() const { return gridEntity.GetComponent<Tavro::Grid::GridComp>(); }
    [[nodiscard]] Tavro::Grid::GridFallStatusComp& Mirror() const {
        return gridEntity.GetComponent<Tavro::Grid::GridFallStatusComp>();
    }
    [[nodiscard]] Game::GameGridComp& Window() const { return gridEntity.GetComponent<Game::GameGridComp>(); }
    [[nodiscard]] static Engine::Vector3 PositionOf(Tavro::Ecs::Entity e) {
        return e.GetComponent<Tavro::EcsOrvex::TransformComp>().transform->position();
    }
    /// The grid's local y of the entity, in rows (cell centres at whole numbers).
    [[nodiscard]] float RowOf(Tavro::Ecs::Entity e) const;

    struct Less {
        bool operator()(Engine::Vector2Int a, Engine::Vector2Int b) const {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        }
    };

    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = CUBEHOOK_ASSETS_DIR;
        return options;
    }

    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Tavro::Ecs::SystemManager systems{*world};
    std::shared_ptr<Game::LevelState> levelState = std::make_shared<Game::LevelState>();
    Tavro::Ecs::Entity gridEntity;
    std::map<Engine::Vector2Int, Tavro::Ecs::Entity, Less> cells;
};

}  // namespace GameTest
