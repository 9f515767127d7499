// The aim line: its dots, what cuts it, the drift, and hiding and regrowing around a shot.

#include <cmath>

#include "HookTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/HookProjectionComp.h"
#include "game/ProjectionSystem.h"
#include "misc/CoroutineSystem.h"

using Engine::Vector3;
using Tavro::Ecs::Entity;

namespace {

// Drives the projection system by hand: the tests call Awake and Update themselves and advance the
// coroutine system separately, so the line grows only when a test asks for it.
class ProjectionSystemTest : public GameTest::HookFixture {
protected:
    void SetUp() override {
        emitter = MakeTransformEntity({0, 0, 0}, "Emitter");
        particles = TransformOf(emitter)->gameObject()->AddComponent<Engine::ParticleSystem>();
        // Room for more than the 50 dots of a full line, so only the test that lowers it meets the
        // limit.
        particles->maxParticles = 60;
        // World space lets particle positions be compared directly with the dots' positions.
        particles->simulationSpace = Engine::ParticleSimulationSpace::World;
        Game::HookProjectionComp projection{};
        projection.particleSystem = particles;
        emitter.AddComponent(projection);
        // Fixes the frame time, which makes one growth step 50/64 = 0.78125 units and one drift
        // step 2/64.
        Engine::detail::Clock().delta = 1.0f / 64.0f;
    }
    // The collider is one unit wide, so its near face lies half a unit before the given position:
    // a box at 5.5 begins at 5.
    void AddBox(Vector3 position, const char* layer) {
        Engine::GameObject* box = Engine::GameObject::Create("Box");
        box->layer = Engine::LayerMask::NameToLayer(layer);
        box->transform()->SetPosition(position);
        box->AddComponent<Engine::BoxCollider>();
    }
    Game::ProjectionSystem& Projection() { return systems.Get<Game::ProjectionSystem>(); }
    bool Active() { return emitter.GetComponent<Game::HookProjectionComp>().isActive; }

    Entity emitter;
    Engine::ParticleSystem* particles = nullptr;
};

// The number of dots is the visible length divided by 0.5, rounded up: 25 gives 50 dots ending at
// 24.5, a cube at 5 leaves 10 ending at 4.5, and 3.2 gives 7 ending at 3. Even a line of 0.1 keeps
// one dot, at the origin.
TEST_F(ProjectionSystemTest, DotsRunHalfAUnitApartUpToTheFirstCubeOrTheLinesLength) {
    struct Case {
        const char* name;
        float length;
        const char* boxLayer;  // null: nothing in the way
        std::size_t dots;
        float lastDot;
    };
    const Case cases[] = {
        {"free line", 25.0f, nullptr, 50, 24.5f},
        {"cube 5 units away", 25.0f, "Cube", 10, 4.5f},
        {"other layer does not cut", 25.0f, "Default", 50, 24.5f},
        {"fresh line", 0.1f, nullptr, 1, 0.0f},
        {"uneven length, last dot clamped", 3.2f, nullptr, 7, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.boxLayer != nullptr) AddBox({0, 5.5f, 0}, c.boxLayer);
        Projection().currentDistance = c.length;
        Projection().GetSample({0, 0, 0}, {0, 1, 0});
        const auto& dots = Projection().sampleList;
        ASSERT_EQ(dots.size(), c.dots);
        // Leaves out the last dot, which is checked against its own column below.
        for (std::size_t i = 0; i + 1 < dots.size(); ++i) ExpectNear(dots[i], {0, 0.5f * static_cast<float>(i), 0});
        ExpectNear(dots.back(), {0, c.lastDot, 0});
        // Removed at once, since a box left standing would cut the lines of the next rows.
        for (Engine::BoxCollider* box : Engine::FindAll<Engine::BoxCollider>()) Engine::DestroyNow(box->gameObject());
    }
}

// The search stops one unit short of the line's end, here at 1.4, so the face at 1.5 is not met.
// The line keeps its 5 dots, from 0 to 2; a cut at 1.5 would leave 3.
TEST_F(ProjectionSystemTest, TheCubesLastUnitAheadIsNotDetected) {
    AddBox({0, 2.0f, 0}, "Cube");  // near face at 1.5, inside the last unit of a 2.4 line
    Projection().currentDistance = 2.4f;
    Projection().GetSample({0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(Projection().sampleList.size(), 5u);
}

// The drift moves each dot by normalizedTime times the spacing: 0.5 * 0.5 = 0.25. The frame draws
// with the old value and then advances it to 0.53125.
TEST_F(ProjectionSystemTest, UpdatePlacesOneParticlePerDotShiftedByTheDrift) {
    AddBox({0, 5.5f, 0}, "Cube");
    Projection().Awake();
    Projection().currentDistance = 25.0f;
    Projection().normalizedTime = 0.5f;
    Projection().Update();
    std::vector<Engine::Particle> live;
    ASSERT_EQ(particles->GetParticles(live), 10);
    for (int i = 0; i < 10; ++i) ExpectNear(live[static_cast<std::size_t>(i)].position, {0, 0.5f * i + 0.25f, 0});
    EXPECT_FLOAT_EQ(Projection().normalizedTime, 0.5f + 2.0f / 64.0f);
    Projection().Update();  // cleared and refilled, not added to
    EXPECT_EQ(particles->ParticleCount(), 10);
}

// 50 dots meet room for 20, so the ones nearest the origin are kept. The last has index 19 and,
// with no drift yet, sits at 19 * 0.5 = 9.5.
TEST_F(ProjectionSystemTest, MoreDotsThanTheEmitterHoldsFillWhatFits) {
    particles->maxParticles = 20;
    Projection().Awake();
    Projection().currentDistance = 25.0f;
    Projection().Update();
    std::vector<Engine::Particle> live;
    ASSERT_EQ(particles->GetParticles(live), 20);
    ExpectNear(live[19].position, {0, 9.5f, 0});
}

// Goes through the whole cycle: growth after Awake, hiding on a shot, and growth again on return.
TEST_F(ProjectionSystemTest, AShotHidesTheLineAndTheReturnRegrowsItFromATenth) {
    auto& routines = systems.Get<Tavro::Misc::CoroutineSystem>();
    Projection().Awake();
    EXPECT_TRUE(Active());
    // Four updates give only three growth steps, because the first one starts the routine without
    // growing: 0.1 + 3 * 0.78125 = 2.44375.
    for (int i = 0; i < 4; ++i) routines.Update();
    EXPECT_NEAR(Projection().currentDistance, 0.1f + 3 * 50.0f / 64.0f, 1e-4f);

    // Draws the line first, so that the reset has particles to clear.
    Projection().Update();
    EXPECT_GT(particles->ParticleCount(), 0);
    Projection().ResetDistance();
    EXPECT_FALSE(Active());
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(Projection().currentDistance, 0.1f);
    EXPECT_FALSE(Projection().distanceIncreaseRoutineEntity.IsAlive());
    for (int i = 0; i < 3; ++i) routines.Update();
    Projection().Update();
    EXPECT_FLOAT_EQ(Projection().currentDistance, 0.1f);  // the growth stopped
    EXPECT_EQ(particles->ParticleCount(), 0);             // hidden lines are not drawn

    Projection().StartDistanceIncreaseRoutine();
    EXPECT_TRUE(Active());
    // Growth needs 32 steps to go from 0.1 to 25.1, so 60 updates leave room to spare. The routine
    // ends once 25 is reached and may pass it by less than one step, which is why the check is a
    // range.
    for (int i = 0; i < 60; ++i) routines.Update();
    EXPECT_GE(Projection().currentDistance, 25.0f);
    EXPECT_LT(Projection().currentDistance, 25.0f + 50.0f / 64.0f + 1e-4f);
    EXPECT_FALSE(Projection().distanceIncreaseRoutineEntity.IsAlive());
}

}  // namespace
