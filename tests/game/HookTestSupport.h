#pragma once
// Shared by the hook, aim and rope suites: a headless engine at dt 1/64, a world of 64 and its systems.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "bridge/TransformComp.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Host.h"
#include "game/HookComp.h"
#include "game/LevelState.h"
#include "game/grid/GridComp.h"

namespace GameTest {

class HookFixture : public ::testing::Test {
protected:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/assets";
        return options;
    }

    /// A new entity carrying the transform of a new root object at `position`.
    Tavro::Ecs::Entity MakeTransformEntity(Engine::Vector3 position, const char* name = "Object") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        Tavro::EcsOrvex::TransformComp transform;
        transform.transform = object->transform();
        const Tavro::Ecs::Entity entity = world->CreateEntity();
        entity.AddComponent(transform);
        return entity;
    }
    static Engine::Transform* TransformOf(Tavro::Ecs::Entity entity) {
        return entity.GetComponent<Tavro::EcsOrvex::TransformComp>().transform.Get();
    }
    static void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    Engine::Testing::Host host{Options()};
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Tavro::Ecs::SystemManager systems{*world};
};

/// A level board: 5 columns x 14 rows of unit cells centred on the origin (column centres x = -2 .. 2, row 0 at
/// y = -6.5), play window rows E = 3 .. M = 9, the hook and its follow target below the grid at y = -9, an
/// orthographic main camera, a finished fall and 5 moves.
class HookBoardFixture : public HookFixture {
protected:
    static constexpr int E = 3;
    static constexpr int M = 9;

    HookBoardFixture();

    Tavro::Grid::GridComp& Grid() { return grid.GetComponent<Tavro::Grid::GridComp>(); }
    /// A cube of `colour` written into cell (x, y) at the cell's centre.
    Tavro::Ecs::Entity PutCube(int x, int y, const char* colour);
    /// An occupant without ItemComp (a gap cell or a finish-line object) in cell (x, y).
    Tavro::Ecs::Entity PutBlocker(int x, int y);
    /// Finger 0 as the next sample would give it: held or lifted this frame at world x (on z = 0).
    void Finger(float worldX, bool down, bool up);
    [[nodiscard]] Engine::Vector3 HookPos() { return TransformOf(hook)->position(); }
    [[nodiscard]] Engine::Vector3 FollowPos() { return TransformOf(follow)->position(); }
    [[nodiscard]] std::vector<Tavro::Ecs::Entity>& Carried() {
        return *hook.GetComponent<Game::HookComp>().carryingEntities;
    }

    std::shared_ptr<Game::LevelState> levelState = std::make_shared<Game::LevelState>();
    Engine::Camera* camera = nullptr;
    Tavro::Ecs::Entity grid;
    Tavro::Ecs::Entity hook;
    Tavro::Ecs::Entity follow;
};

}  // namespace GameTest
