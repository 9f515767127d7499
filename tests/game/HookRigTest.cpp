// The hook rig as the level scenes carry it: the aim line and the rope bind and run.

#include <cmath>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/Lifetime.h"
#include "ecs/FilterExtensions.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Host.h"
#include "game/HookProjectionComp.h"
#include "game/LevelController.h"
#include "game/ProjectionSystem.h"
#include "game/VerletComponents.h"
#include "game/VerletRenderSystem.h"
#include "game/VerletSystem.h"

namespace {

using Tavro::Ecs::FilterExtensions::Q;

// Loads a real level scene and then drives the rope and aim line systems by hand, without stepping
// the host. The queries check the bindings first, because the later parts dereference the same
// transforms, line renderer and particle system.
TEST(HookRigTest, TheLevelScenesRopeAndAimLineBindAndRun) {
    GameTest::RegisterTypes();
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/assets";
    Engine::Testing::Host host{options};
    ASSERT_TRUE(host.LoadScene("Scenes/Level_01"));
    EXPECT_TRUE(host.LogLinesContaining("", Engine::LogType::Error).empty());
    // The scene's controller has bound the rig and run the start steps of the rope and the aim line.
    auto* controller = Engine::FindFirst<Game::LevelController>();
    ASSERT_NE(controller, nullptr);
    Tavro::Ecs::World* world = controller->world.get();
    // World and systems belong to the controller; the test only borrows them while the scene is
    // loaded.
    Tavro::Ecs::SystemManager& systems = *controller->sm;

    // The query body does not run when nothing matches, so its checks would pass unnoticed without
    // this count. The emitters are counted for the same reason.
    int ropes = 0;
    Q(*world).For([&](Game::VerletPhysicsComp&, Game::VerletFixedPointsComp& pins, Game::VerletRendererComp& r) {
        ++ropes;
        EXPECT_NE(pins.hookBackTransform.Get(), nullptr);
        EXPECT_NE(pins.hookFixedTransform.Get(), nullptr);
        // With both pins on one transform the rope would have no span between its ends.
        EXPECT_NE(pins.hookBackTransform.Get(), pins.hookFixedTransform.Get());
        EXPECT_NE(r.lineRenderer3D.Get(), nullptr);
    });
    EXPECT_EQ(ropes, 1);
    int emitters = 0;
    Q(*world).For([&](Game::HookProjectionComp& projection) {
        ++emitters;
        ASSERT_NE(projection.particleSystem.Get(), nullptr);
        EXPECT_GE(projection.particleSystem->maxParticles, 52);  // the full line of 25 units is 50 dots
    });
    EXPECT_EQ(emitters, 1);

    auto& verlet = systems.Get<Game::VerletSystem>();
    // Thirty physics steps run before the one render update, which then builds the path from the
    // simulated points.
    for (int i = 0; i < 30; ++i) verlet.FixedUpdate();
    systems.Get<Game::VerletRenderSystem>().Update();
    Q(*world).For([&](Game::VerletPhysicsComp& physics, Game::VerletFixedPointsComp& pins,
                      Game::VerletRendererComp& r) {
        // Index 9 is the last of the ten rope points and must stay at the height of the hook's
        // back transform after the simulation.
        EXPECT_NEAR(physics.positionsNow[9].y, pins.hookBackTransform->position().y, 1e-4f);
        EXPECT_EQ(r.lineRenderer3D->pathData.positions.size(), 10u);
        EXPECT_NE(r.lineRenderer3D->mesh, nullptr);
    });

    auto& projection = systems.Get<Game::ProjectionSystem>();
    // Sets the line length directly, so dots are expected without any finger input.
    projection.currentDistance = 25.0f;
    projection.Update();
    Q(*world).For([&](Game::HookProjectionComp& p) { EXPECT_GT(p.particleSystem->ParticleCount(), 0); });
}

}  // namespace
