// The link between a bound object and its entity, both ways, unpooled and pooled.

#include <vector>

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "bridge/GameObjectEntityComp.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/GameObjectEntityExtensions.h"
#include "bridge/GameObjectEntityPool.h"
#include "bridge/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

using namespace Tavro;
using namespace Tavro::EcsOrvex;
using namespace BridgeTest;
using Ecs::Entity;

namespace {

using Creation = GameObjectEntityCreation;

// Where its object stood each time it was enabled.
class EnableProbe : public Engine::SceneComponent {
public:
    // Shared by all probes, because the copies are made inside the pool and a test cannot reach
    // them before they are first enabled.
    static inline std::vector<float> enabledAtX;
    // Reads the position at the moment of activation, so an object placed only afterwards would
    // record its old position.
    void OnEnable() override { enabledAtX.push_back(transform()->position().x); }
};
ENGINE_COMPONENT(EnableProbe, "EnableProbe", 0);

class LinkTest : public BridgeFixture {
protected:
    // The list is static and outlives each test, so entries left by an earlier one would spoil the
    // comparison of positions.
    LinkTest() { EnableProbe::enabledAtX.clear(); }

    // Binds everything registered so far, not just the new object. The entity is returned by value
    // and stays usable for IsAlive checks after the object is gone.
    Entity Bind(std::string name) {
        GameObjectEntity& goe = MakeEntityObject(std::move(name));
        (void)Creation::BindNewGameObjectsToEntities(*world);
        return goe.entity;
    }
    // Counts entity records given back for reuse. One destroyed entity should add exactly one,
    // which exposes a link that destroys it from both ends.
    int FreeRecords() const { return world->entityDataList.freeIndices.numberOfItems; }
};

// The entity dies at once and its object follows at the end of the frame. By then the object's own
// destruction must see that there is no entity left to destroy.
TEST_F(LinkTest, DestroyingTheEntityDestroysTheObjectAtTheEndOfTheFrame) {
    const Entity entity = Bind("Bound");
    entity.Destroy();
    EXPECT_NE(Find("Bound"), nullptr) << "alive until the frame ends";
    host.Step();
    EXPECT_EQ(Find("Bound"), nullptr);
    EXPECT_EQ(FreeRecords(), 1) << "the object's destruction step did not destroy the entity again";
}

TEST_F(LinkTest, DestroyingTheObjectDestroysItsEntity) {
    const Entity entity = Bind("Bound");
    Engine::Destroy(Find("Bound"));
    EXPECT_TRUE(entity.IsAlive()) << "the object goes at the end of the frame, and its entity with it";
    host.Step();
    EXPECT_FALSE(entity.IsAlive());
    EXPECT_EQ(FreeRecords(), 1);
    EXPECT_EQ(Find("Bound"), nullptr);
}

// Without a pool, losing the link means losing the object. The entity outlives the call and is
// destroyed by the object's destruction step in the next frame end.
TEST_F(LinkTest, RemovingTheLinkOfAnUnpooledEntityDestroysObjectThenEntity) {
    const Entity entity = Bind("Bound");
    entity.RemoveComponent<GameObjectEntityComp>();
    EXPECT_TRUE(entity.IsAlive());
    host.Step();
    EXPECT_EQ(Find("Bound"), nullptr);
    EXPECT_FALSE(entity.IsAlive());
}

// Dropping the world is not the same as destroying its entities: the objects stay in the scene,
// and old handles simply report not alive.
TEST_F(LinkTest, TearingDownTheWorldLeavesTheObjects) {
    const Entity entity = Bind("Bound");
    world.reset();
    EXPECT_FALSE(entity.IsAlive());
    host.Step();
    ASSERT_NE(Find("Bound"), nullptr) << "no reset hook ran";
    Engine::Destroy(Find("Bound"));
    host.Step();  // its destruction step finds the entity's world gone
    EXPECT_EQ(Find("Bound"), nullptr);
}

// A pooled object goes through bind, release and bind again. The object is reused, while its
// entity and computed values are new each time.
TEST_F(LinkTest, PooledObjectIsReleasedAndReusedWithAFreshEntityAndValues) {
    Engine::GameObject* sound = Engine::Resources::Load("Sound");
    const Entity first = Creation::InstantiatePooled(*world, sound);
    ASSERT_TRUE(first.IsAlive());
    Engine::GameObject* object = GetGameObject(first);
    auto* goe = object->GetComponent<GameObjectEntity>();
    ASSERT_NE(goe->pool, nullptr);
    const int firstCalls = first.GetComponent<CountComp>().calls;

    // The release happens within this call, with no host step: the object is deactivated, its
    // entity is set to null and it returns to the list of available views.
    first.Destroy();
    EXPECT_FALSE(object->activeSelf()) << "released, not destroyed";
    EXPECT_TRUE(goe->entity.IsNull());
    EXPECT_EQ(goe->pool->availableViews.size(), 1u);
    host.Step();
    ASSERT_EQ(Find("Sound"), nullptr) << "inactive objects are not found by lookups";

    const Entity second = Creation::InstantiatePooled(*world, sound, Engine::Vector3{3, 0, 0},
                                                       Engine::Quaternion::identity);
    ASSERT_TRUE(second.IsAlive());
    EXPECT_EQ(GetGameObject(second), object) << "the same object";
    EXPECT_NE(second, first);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(goe->entity, second);
    // Each binding runs the computation once more. That is possible only because pooled objects
    // keep their authoring components.
    EXPECT_EQ(second.GetComponent<CountComp>().calls, firstCalls + 1) << "the value is computed again";
    // The first copy was enabled at x = 0 and the reused one at x = 3. Activating before placing
    // would have given 0 twice.
    EXPECT_EQ(EnableProbe::enabledAtX, (std::vector<float>{0.0f, 3.0f})) << "placed before it was activated";
    EXPECT_NE(object->GetComponent<CountingSerialized>(), nullptr) << "authoring components stay on pooled objects";
    host.Step();
    EXPECT_NE(object->GetComponent<CountingSerialized>(), nullptr);
}

// Here the pool takes the object back and the entity lives on without it, whereas an unpooled
// entity dies with its object. The step shows that no delayed destruction follows.
TEST_F(LinkTest, RemovingTheLinkOfAPooledEntityReleasesTheObjectAndKeepsTheEntity) {
    const Entity entity = Creation::InstantiatePooled(*world, Engine::Resources::Load("Sound"));
    Engine::GameObject* object = GetGameObject(entity);
    entity.RemoveComponent<GameObjectEntityComp>();
    EXPECT_TRUE(entity.IsAlive());
    EXPECT_FALSE(object->activeSelf());
    host.Step();
    EXPECT_TRUE(entity.IsAlive());
}

TEST_F(LinkTest, PooledObjectDestroyedWithItsSceneIsNotReleased) {
    const Entity entity = Creation::InstantiatePooled(*world, Engine::Resources::Load("Sound"));
    // Holding the pool keeps it readable after its manager is gone. It also keeps its address in
    // use, so the comparison with the new pool below means something.
    std::shared_ptr<GameObjectEntityPool> pool = PoolManager::Instance().GetPool(Engine::Resources::Load("Sound"));
    ASSERT_TRUE(host.LoadScene("Empty"));
    EXPECT_FALSE(entity.IsAlive());
    EXPECT_TRUE(pool->availableViews.empty()) << "a dying object never goes back into a pool";

    std::shared_ptr<GameObjectEntityPool> fresh = PoolManager::Instance().GetPool(Engine::Resources::Load("Sound"));
    EXPECT_NE(fresh, pool) << "a new scene gets a new manager with no pools";
    EXPECT_NE(Engine::FindFirst<PoolManager>(), nullptr);
}

// The missing component is noticed only after a copy has been made, so the failure path has to
// remove that copy again.
TEST_F(LinkTest, PoolOfATemplateWithoutGameObjectEntity) {
    EXPECT_THROW((void)Creation::InstantiatePooled(*world, Engine::Resources::Load("Plain")), NullReferenceError);
    host.Step();
    // If the first transform found is the pool manager's own, no leftover copy comes before it.
    EXPECT_EQ(Engine::FindFirst<Engine::Transform>(), Engine::FindFirst<PoolManager>()->transform())
        << "the copy was destroyed again";
}

}  // namespace
