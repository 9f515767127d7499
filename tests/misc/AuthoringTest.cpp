// The authoring forms of the stock components, read from a scene and bound.

#include <string_view>

#include <gtest/gtest.h>

#include "MiscTestSupport.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "engine/Lifetime.h"
#include "misc/AnimatorComp.h"
#include "misc/DestroyLaterComp.h"
#include "misc/DestroyOutOfScreenComp.h"
#include "misc/DestroyTogetherComp.h"
#include "misc/DetachAndFollowParentComp.h"

using namespace Tavro;
using namespace Tavro::Misc;
using Ecs::Entity;

namespace {

class AuthoringTest : public MiscTest::MiscFixture {
protected:
    // Returns the first object with that name, or null if none has it. Callers use the result
    // directly, so a misspelt name ends in a null access rather than a failed expectation.
    static Engine::GameObject* Find(std::string_view name) {
        for (Engine::Transform* t : Engine::FindAll<Engine::Transform>())
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    // Usable only after binding, since it reads the entity from the object's GameObjectEntity.
    static Entity EntityOf(std::string_view name) {
        return Find(name)->GetComponent<EcsOrvex::GameObjectEntity>()->entity;
    }
};

TEST_F(AuthoringTest, SceneValuesBindIntoTheStockComponents) {
    ASSERT_TRUE(host.LoadScene("Authoring"));
    // Must come before the binding: the reset looks up an animator and stores it in the authoring
    // form, and the binding passes that form's value on to the entity.
    Find("Animated")->GetComponent<AnimatorSerialized>()->CH_Reset();
    // A count of 0 would mean that nothing was bound, and the lookups that follow would have no
    // entities to read.
    ASSERT_GT(EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(*world), 0);

    // The follower recorded its parent and local pose, then left the parent keeping its world pose.
    Engine::GameObject* follower = Find("Follower");
    const auto& follow = EntityOf("Follower").GetComponent<DetachAndFollowParentComp>();
    EXPECT_EQ(follow.parentTransform.Get(), Find("Parent")->transform());
    EXPECT_EQ(follow.localPos, Engine::Vector3(1, 0, 0));
    EXPECT_EQ(follow.localRot, Engine::Quaternion::identity);
    EXPECT_TRUE(follow.destroyIfParentIsNull);
    EXPECT_EQ(follow.destroyDelayTimer.duration, 0.5f);
    EXPECT_EQ(follower->transform()->parent(), nullptr);
    // The follower has no parent any more, so 6 is a world position. Had the local pose been
    // carried over instead, x would be the recorded 1.
    EXPECT_EQ(follower->transform()->position(), Engine::Vector3(6, 0, 0));

    // The partner comes later in the batch and still resolves to its final entity.
    EXPECT_EQ(EntityOf("Dependant").GetComponent<DestroyTogetherComp>().entity, EntityOf("Partner"));
    EXPECT_EQ(EntityOf("Partner").GetComponent<DestroyLaterComp>().lifeTime, 0.5f);
    EXPECT_EQ(EntityOf("Partner").GetComponent<DestroyOutOfScreenComp>().boundSize, Engine::Vector3(1, 2, 3));
    // The animator sits on the separate object Model, which shows that the reset also searches
    // beyond the object that holds the authoring form.
    EXPECT_EQ(EntityOf("Animated").GetComponent<AnimatorComp>().animator.Get(),
              Find("Model")->GetComponent<Engine::Animator>());
}

// Both the object and its child have an animator. The first reset has to choose one; the second
// finds the field already set and must leave it alone.
TEST_F(AuthoringTest, AnimatorResetKeepsAnAnimatorThatIsSet) {
    Engine::GameObject* object = Engine::GameObject::Create("Animated");
    Engine::GameObject* child = Engine::GameObject::Create("Model");
    child->transform()->SetParent(object->transform());
    Engine::Animator* own = object->AddComponent<Engine::Animator>();
    (void)child->AddComponent<Engine::Animator>();
    auto* authoring = object->AddComponent<AnimatorSerialized>();
    authoring->CH_Reset();
    EXPECT_EQ(authoring->component.animator.Get(), own) << "the object's own animator comes first";
    // Deliberately the animator that the search would not choose. If the reset searched again, the
    // field would go back to the object's own and the last check would fail.
    authoring->component.animator = child->GetComponent<Engine::Animator>();
    authoring->CH_Reset();
    EXPECT_EQ(authoring->component.animator.Get(), child->GetComponent<Engine::Animator>());
}

}  // namespace
