// The rope: seeding, a fixed step with its pins, the kick and the redraw.

#include <cmath>
#include <set>

#include "HookTestSupport.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "game/Constants.h"
#include "game/HookComp.h"
#include "game/VerletComponents.h"
#include "game/VerletRenderSystem.h"
#include "game/VerletSystem.h"

using Engine::Vector3;
using Tavro::Ecs::Entity;

namespace {

// Builds a rope between two pins at z = 0 and a hook at z = 2. The different depths let the tests
// tell whether a point took its z from the pins or from the hook.
class VerletTest : public GameTest::HookFixture {
protected:
    // The rope's own transform is at (1, 1, 0) and not at the origin, so that world and local
    // coordinates differ in the redraw test.
    void SetUp() override {
        hook = MakeTransformEntity({0, 0, 2}, "Hook");
        hook.AddComponent(Game::HookComp{});
        fixedPin = Engine::GameObject::Create("Fixed")->transform();
        backPin = Engine::GameObject::Create("Back")->transform();
        fixedPin->SetPosition({0, 3, 0});
        backPin->SetPosition({3, 0, 0});
        rope = MakeTransformEntity({1, 1, 0}, "Rope");
        Game::VerletFixedPointsComp pins;
        pins.hookFixedTransform = fixedPin;
        pins.hookBackTransform = backPin;
        rope.AddComponent(pins);
        rope.AddComponent(Game::VerletPhysicsComp{});
    }
    // Looks the component up on each call, so tests need not hold a reference while they add
    // components to the rope.
    Game::VerletPhysicsComp& Physics() { return rope.GetComponent<Game::VerletPhysicsComp>(); }
    Game::VerletSystem& Verlet() { return systems.Get<Game::VerletSystem>(); }

    Entity hook;
    Entity rope;
    Engine::Transform* fixedPin = nullptr;
    Engine::Transform* backPin = nullptr;
};

TEST_F(VerletTest, SeedingPutsTenEqualPointsAtRestNearTheFixedPinInThePlaneZ0) {
    Verlet().Awake();
    auto& physics = Physics();
    ASSERT_EQ(physics.positionsNow.Count(), Game::Constants::MinSegmentCount);
    ASSERT_EQ(physics.positionsLast.Count(), Game::Constants::MinSegmentCount);
    EXPECT_EQ(physics.positionsNow.Capacity(), 300);
    for (int i = 0; i < 10; ++i) {
        // Divides by the capacity of 300 and not by the ten points in use, so the points start
        // bunched at the fixed pin. The last one has t = 0.03 and lies at (0.09, 2.91, 0).
        const float t = static_cast<float>(i) / 300.0f;
        ExpectNear(physics.positionsNow[i], {3.0f * t, 3.0f - 3.0f * t, 0.0f});
        // Equal current and last positions mean zero velocity in a Verlet integration, so the rope
        // starts at rest.
        ExpectNear(physics.positionsLast[i], physics.positionsNow[i], 0.0f);
    }
}

TEST_F(VerletTest, EveryFixedStepPinsBothEndsAndKeepsTheRopeInTheHooksPlane) {
    Verlet().Awake();
    for (int step = 0; step < 200; ++step) {
        if (step == 100) fixedPin->SetPosition({0.5f, 1.0f, 0});  // a moving pin is followed at once
        Verlet().FixedUpdate();
        auto& points = Physics().positionsNow;
        // x and y come from the pin but z from the hook, which is why the pin's own z of 0 is not
        // expected here.
        ExpectNear(points[0], {fixedPin->position().x, fixedPin->position().y, 2.0f});
        ExpectNear(points[9], {3.0f, 0.0f, 2.0f});
        for (int i = 0; i < points.Count(); ++i) {
            ASSERT_FALSE(std::isnan(points[i].x));
            EXPECT_FLOAT_EQ(points[i].z, 2.0f);
        }
    }
}

// With both pins at one place the points are seeded on top of each other. Normalising such a zero
// distance would give NaN, which would then spread through later steps.
TEST_F(VerletTest, CoincidentPinsAndPointsLeaveNoInvalidCoordinates) {
    backPin->SetPosition(fixedPin->position());
    Verlet().Awake();
    for (int step = 0; step < 20; ++step) Verlet().FixedUpdate();
    for (int i = 0; i < Physics().positionsNow.Count(); ++i) {
        EXPECT_TRUE(std::isfinite(Physics().positionsNow[i].x));
        EXPECT_TRUE(std::isfinite(Physics().positionsNow[i].y));
    }
}

// The kick moves the current positions and leaves the last ones, so the shift acts as velocity in
// the next step. Seeds 1 to 24 are tried so that both starting points and both directions turn up.
TEST_F(VerletTest, AKickMovesEveryThirdInnerPointOneWayAndLeavesTheLastPositions) {
    std::set<int> starts;
    std::set<float> signs;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        Engine::Random::InitState(seed);
        // Seeds the rope again, so a kick from the previous round does not carry over.
        Verlet().Awake();
        // Has to be a copy: AddForce changes the points in place, and a reference would compare
        // them with themselves.
        const auto before = Physics().positionsNow;
        Verlet().AddForce();
        const auto& after = Physics().positionsNow;
        std::set<int> moved;
        float sign = 0.0f;
        for (int i = 0; i < after.Count(); ++i) {
            const float dx = after[i].x - before[i].x;
            EXPECT_FLOAT_EQ(after[i].y, before[i].y);
            ExpectNear(Physics().positionsLast[i], before[i], 0.0f);
            if (dx == 0.0f) continue;
            moved.insert(i);
            EXPECT_GE(std::abs(dx), 0.3f - 1e-5f);
            EXPECT_LE(std::abs(dx), 0.6f + 1e-5f);
            // The first point that moved sets the direction; the later ones must agree with it.
            if (sign == 0.0f) sign = dx > 0 ? 1.0f : -1.0f;
            EXPECT_GT(dx * sign, 0.0f) << "all points move the same way";
        }
        // The ends, 0 and 9, are pinned and must not be kicked. Steps of three from 1 or from 2
        // cover the two allowed sets.
        ASSERT_TRUE(moved == std::set<int>({1, 4, 7}) || moved == std::set<int>({2, 5, 8}));
        starts.insert(*moved.begin());
        signs.insert(sign);
    }
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(signs.size(), 2u);
}

TEST_F(VerletTest, TheRedrawWritesThePointsInTheRopesLocalSpaceWithoutMovingThem) {
    Engine::GameObject* lineObject = TransformOf(rope)->gameObject();
    auto* line = lineObject->AddComponent<Tavro::LineRenderer3D::LineRenderer3D>();
    line->meshFilter = lineObject->AddComponent<Engine::MeshFilter>();
    Game::VerletRendererComp renderer;
    renderer.lineRenderer3D = line;
    rope.AddComponent(renderer);
    Verlet().Awake();
    const auto before = Physics().positionsNow;
    // Redraws twice, because a conversion written back into the physics points would shift them
    // again in the second frame.
    for (int frame = 0; frame < 2; ++frame) {
        systems.Get<Game::VerletRenderSystem>().Update();
        ASSERT_EQ(line->pathData.positions.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            ExpectNear(Physics().positionsNow[i], before[i], 0.0f);
            // The rope has no rotation or scale here, so local space is a plain offset: the first
            // point (0, 3, 0) becomes (-1, 2, 0).
            ExpectNear(line->pathData.positions[static_cast<std::size_t>(i)], before[i] - Vector3{1, 1, 0});
        }
    }
    EXPECT_NE(line->mesh, nullptr);
}

}  // namespace
