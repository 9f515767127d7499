// Late-step destruction: the view test, lifetimes and partners, and the order of the three passes.

#include "misc/DestroySystem.h"

#include <vector>

#include <gtest/gtest.h>

#include "MiscTestSupport.h"
#include "engine/render/Camera.h"
#include "misc/DestroyLaterComp.h"
#include "misc/DestroyOutOfScreenComp.h"
#include "misc/DestroyTogetherComp.h"

using namespace Tavro;
using Ecs::Entity;
using Engine::Vector3;
using Misc::DestroyLaterComp;
using Misc::DestroyOutOfScreenComp;
using Misc::DestroyTogetherComp;

namespace {

class DestroySystemTest : public MiscTest::MiscFixture {
protected:
    // One call runs all three passes, so a test counts late steps by counting these calls.
    void LateUpdate() { systems.Get<Misc::DestroySystem>().LateUpdate(); }

    /// A main camera at the origin looking along +z (60° vertical field, portrait screen).
    static void MakeMainCamera() {
        Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
        // The main camera is found by its tag; without it this would be just another camera and
        // the view test would be skipped.
        object->tag = "MainCamera";
        object->AddComponent<Engine::Camera>();
    }
    // The entity follows a real object's transform, and `size` is the extent of the box centred on
    // it.
    Entity MakeBox(Vector3 position, Vector3 size) {
        const Entity e = MakeTransformEntity(position);
        e.AddComponent(DestroyOutOfScreenComp{{}, size});
        return e;
    }
    // The dependant has no transform, so only the partner pass can destroy it.
    Entity DependOn(Entity partner) {
        const Entity e = world->CreateEntity();
        e.AddComponent(DestroyTogetherComp{{}, partner});
        return e;
    }
};

// At distance 10 half the view height is 10 * tan 30°, about 5.8, and half the width is 9/16 of
// that, about 3.2. The box at x = 4 with width 2 begins at 3, just inside, so it stays although
// its centre is outside. The one at x = 10 begins at 9 and goes.
TEST_F(DestroySystemTest, BoxesWhollyOutsideTheViewGoInTheFirstPassTakingTheirDependants) {
    // At z = 10 the view spans about ±5.8 vertically and ±3.2 horizontally.
    MakeMainCamera();
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 size;
        bool survives;
    };
    const Case cases[] = {
        {"in view", {0, 0, 10}, {1, 1, 1}, true},
        {"centre outside, box reaching in", {4, 0, 10}, {2, 2, 2}, true},
        {"beside the view", {10, 0, 10}, {2, 2, 2}, false},
        {"behind the camera", {0, 0, -10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 2000}, {1, 1, 1}, false},
    };
    std::vector<Entity> boxes;
    std::vector<Entity> dependants;
    for (const Case& c : cases) {
        boxes.push_back(MakeBox(c.position, c.size));
        dependants.push_back(DependOn(boxes.back()));
    }
    // One call is enough for both groups because the view pass comes before the partner pass,
    // which then finds the boxes already dead.
    LateUpdate();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].IsAlive(), cases[i].survives) << cases[i].name;
        EXPECT_EQ(dependants[i].IsAlive(), cases[i].survives) << cases[i].name << ": in the same late step";
    }
}

// The same box behind the camera is used twice: it survives while no main camera exists and goes
// once there is one, which proves that it was the missing camera that spared it.
TEST_F(DestroySystemTest, WithoutAMainCameraOrATransformTheViewTestDestroysNothing) {
    const Entity outside = MakeBox({0, 0, -10}, {1, 1, 1});
    LateUpdate();
    EXPECT_TRUE(outside.IsAlive()) << "no main camera";

    MakeMainCamera();
    const Entity orphan = world->CreateEntity();
    // A TransformComp that refers to no object stands for an entity whose object has been
    // destroyed.
    orphan.AddComponent(EcsOrvex::TransformComp{});
    orphan.AddComponent(DestroyOutOfScreenComp{{}, {1, 1, 1}});
    EXPECT_NO_THROW(LateUpdate());
    EXPECT_TRUE(orphan.IsAlive()) << "an entity whose object is gone is skipped";
    EXPECT_FALSE(outside.IsAlive());
}

// An entity goes when its remaining time is already 0 or less at the start of the pass, and the
// frame time is taken off afterwards. A lifetime of 0.02 reaches 0 in step 1 and goes in step 2,
// while 0 and negative values go in step 1.
TEST_F(DestroySystemTest, LifetimeIsTestedBeforeItIsCountedDown) {
    SetDelta(0.02f);
    struct Case {
        float lifeTime;
        int diesInStep;
    };
    // 0.05: 0.05, 0.03, 0.01 left after steps 1 to 3 (-0.01 after step 3), gone in step 4.
    const Case cases[] = {{0.05f, 4}, {0.02f, 2}, {0.0f, 1}, {-1.0f, 1}};
    std::vector<Entity> entities;
    for (const Case& c : cases) {
        entities.push_back(world->CreateEntity());
        entities.back().AddComponent(DestroyLaterComp{{}, c.lifeTime});
    }
    // Zero means not dead yet, so an entity that outlived all five steps would be reported as 0.
    std::vector<int> diedIn(entities.size(), 0);
    for (int step = 1; step <= 5; ++step) {
        LateUpdate();
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (!entities[i].IsAlive() && diedIn[i] == 0) diedIn[i] = step;
    }
    for (std::size_t i = 0; i < entities.size(); ++i)
        EXPECT_EQ(diedIn[i], cases[i].diesInStep) << "lifetime " << cases[i].lifeTime;
}

// The chain is a on b on c. A death within the partner pass is not seen by other dependants in
// that same pass, so b goes in the step after c is destroyed and a one step later. A long chain
// takes as many steps as it has links.
TEST_F(DestroySystemTest, APartnerChainDiesOneLinkPerFrame) {
    const Entity c = world->CreateEntity();
    const Entity b = DependOn(c);
    const Entity a = DependOn(b);
    // A default entity and Entity::Null are tested separately, as both can stand in a partner
    // field that was never bound. Either way the dependant goes in the first step.
    const Entity unbound = DependOn(Entity());
    const Entity nullPartner = DependOn(Entity::Null);

    LateUpdate();
    EXPECT_TRUE(a.IsAlive() && b.IsAlive());
    EXPECT_FALSE(unbound.IsAlive()) << "a partner that was never set counts as dead";
    EXPECT_FALSE(nullPartner.IsAlive());

    c.Destroy();
    LateUpdate();
    EXPECT_FALSE(b.IsAlive()) << "its partner died during the frame";
    EXPECT_TRUE(a.IsAlive()) << "b died in this step's own pass";
    LateUpdate();
    EXPECT_FALSE(a.IsAlive());
}

}  // namespace
