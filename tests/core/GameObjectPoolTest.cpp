// Pools of scene objects made from one template.

#include <gtest/gtest.h>

#include <vector>

#include "core/GameObjectPool.h"
#include "engine/SceneComponent.h"
#include "engine/testing/Host.h"

namespace Tavro::Core {
namespace {

// Records where its object stands whenever it is enabled.
class EnablePosition : public Engine::SceneComponent {
public:
    // Static because the pool makes its own copies of the component, and all of them must report
    // to one list.
    static inline std::vector<Engine::Vector3> seen;
    void OnEnable() override { seen.push_back(transform()->position()); }
};

class Pool : public ::testing::Test {
protected:
    // The list outlives each test, so it is emptied before the template is set up.
    Pool() {
        EnablePosition::seen.clear();
        prefab = Engine::GameObject::Create("template");
        prefab->AddComponent<EnablePosition>();
    }
    Engine::Testing::Host host;
    Engine::GameObject* prefab = nullptr;
};

TEST_F(Pool, WarmedWithNoInstancesHoldsOneInactiveObjectThenCopiesWhenEmpty) {
    // Even a request for zero instances leaves one object in the pool.
    GameObjectPool pool(*prefab, 0, 2);
    ASSERT_EQ(pool.pooledObjects.size(), 1u);
    Engine::GameObject* pooled = pool.pooledObjects.back().Get();
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_TRUE(prefab->activeSelf());

    EXPECT_EQ(pool.GetGameObject(), pooled);
    EXPECT_TRUE(pooled->activeSelf());
    // The pool is now empty, so this call must make a copy and never hand out the template itself.
    Engine::GameObject* fresh = pool.GetGameObject();
    EXPECT_NE(fresh, pooled);
    EXPECT_NE(fresh, prefab);
    EXPECT_TRUE(fresh->activeSelf());

    // The release order matters: pooled goes in last and must come out first, while a queue would
    // return fresh.
    pool.ReleaseGameObject(*fresh);
    pool.ReleaseGameObject(*pooled);
    EXPECT_EQ(pool.GetGameObject(), pooled);  // last in, first out
}

TEST_F(Pool, WarmKeepsAnInactiveTemplateInactive) {
    prefab->SetActive(false);
    // Warming must not leave the template switched on, yet objects taken from the pool are active
    // even when the template is not.
    GameObjectPool pool(*prefab, 2, 2);
    EXPECT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_FALSE(prefab->activeSelf());
    EXPECT_TRUE(pool.GetGameObject()->activeSelf());
}

TEST_F(Pool, GetTransformPlacesTheObjectBeforeItIsEnabled) {
    GameObjectPool pool(*prefab, 1, 2);
    Engine::GameObject* object = pool.GetGameObject();
    // Leaves the object at a recognisable old position, so enabling it before placing it would
    // record {5, 0, 0}.
    object->transform()->SetPosition({5, 0, 0});
    pool.ReleaseGameObject(*object);
    // Drops the records made so far, so that exactly one entry below means exactly one enable.
    EnablePosition::seen.clear();

    Engine::Transform* placed = pool.GetTransform({1, 2, 3}, Engine::Quaternion::identity);
    EXPECT_EQ(placed->gameObject(), object);
    ASSERT_EQ(EnablePosition::seen.size(), 1u);
    EXPECT_EQ(EnablePosition::seen[0], (Engine::Vector3{1, 2, 3}));

    EnablePosition::seen.clear();
    (void)pool.GetTransform({7, 8, 9}, Engine::Quaternion::identity);  // empty pool: a placed copy
    ASSERT_EQ(EnablePosition::seen.size(), 1u);
    EXPECT_EQ(EnablePosition::seen[0], (Engine::Vector3{7, 8, 9}));
}

}  // namespace
}  // namespace Tavro::Core
