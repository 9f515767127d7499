// Following a former parent, and what happens once it is gone.

#include "misc/ParentSystem.h"

#include <gtest/gtest.h>

#include "MiscTestSupport.h"
#include "engine/Lifetime.h"
#include "misc/DetachAndFollowParentComp.h"

using namespace Tavro;
using Ecs::Entity;
using Engine::Quaternion;
using Engine::Vector3;
using Misc::DetachAndFollowParentComp;

namespace {

class ParentSystemTest : public MiscTest::MiscFixture {
protected:
    // The parent stands away from the origin and is turned by 90°, so ignoring either its position
    // or its rotation would give a wrong follower position.
    void SetUp() override {
        parent = Engine::GameObject::Create("Parent");
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    }
    // The follower starts at the origin with no real parent, so any change of its pose comes from
    // the system. Its recorded pose lies 2 units ahead of the parent.
    Entity MakeFollower(bool destroyIfParentIsNull, float delay) {
        const Entity e = MakeTransformEntity({0, 0, 0});
        DetachAndFollowParentComp follow{};
        follow.parentTransform = parent->transform();
        follow.localPos = {0, 0, 2};
        follow.localRot = Quaternion::identity;
        follow.destroyIfParentIsNull = destroyIfParentIsNull;
        follow.destroyDelayTimer = Core::Timer(delay);
        e.AddComponent(follow);
        return e;
    }
    void Update() { systems.Get<Misc::ParentSystem>().Update(); }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    Engine::GameObject* parent = nullptr;
};

// The recorded (0, 0, 2) turned by the parent's 90° becomes (2, 0, 0), and adding the parent's
// (10, 0, 0) gives (12, 0, 0). After the parent moves to (0, 5, 0) with its rotation unchanged,
// the same offset gives (2, 5, 0).
TEST_F(ParentSystemTest, FollowsTheParentsPoseOfTheRecordedLocalPose) {
    const Entity e = MakeFollower(false, 0.0f);
    Update();
    const Engine::Transform& t = *e.GetComponent<EcsOrvex::TransformComp>().transform;
    ExpectNear(t.position(), {12, 0, 0});  // forward (+z) turned by 90° about y points along +x
    ExpectNear(t.forward(), {1, 0, 0});
    parent->transform()->SetPosition({0, 5, 0});
    Update();
    ExpectNear(e.GetComponent<EcsOrvex::TransformComp>().transform->position(), {2, 5, 0});
}

TEST_F(ParentSystemTest, OnceTheParentIsGoneTheFollowerStopsOrDiesAfterItsDelay) {
    const Entity stays = MakeFollower(false, 1.0f);
    const Entity dies = MakeFollower(true, 1.0f);
    // Places both followers at (12, 0, 0) while the parent still exists; the final check relies on
    // this pose.
    Update();
    Engine::Destroy(parent);
    host.Step();  // the object is freed at the end of the frame

    // Four updates of 0.25 s add up to the 1 s delay exactly, with no rounding, and the entity
    // goes in the fifth.
    SetDelta(0.25f);
    int diedIn = 0;
    // Stops at the first update that finds the entity dead. A result of 0 would mean that it
    // survived all six.
    for (int update = 1; update <= 6 && diedIn == 0; ++update) {
        Update();
        if (!dies.IsAlive()) diedIn = update;
    }
    EXPECT_EQ(diedIn, 5) << "the call that reaches 1 s returns false; the next one destroys";
    ASSERT_TRUE(stays.IsAlive());
    // Without the destroy flag the component is removed at once, whatever its delay, and the
    // entity keeps the last pose it was given.
    EXPECT_FALSE(stays.HasComponent<DetachAndFollowParentComp>());
    ExpectNear(stays.GetComponent<EcsOrvex::TransformComp>().transform->position(), {12, 0, 0});
}

}  // namespace
