// Transforms: world values through parents, reparenting, sibling order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Lifetime.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Compares by component with a tolerance, since rotations go through float trigonometry and seldom
// give exact values.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class TransformTest : public ::testing::Test {
protected:
    // The host is declared first because members are built in order: it must exist before the two
    // objects are created, and it is destroyed after the pointers to them.
    Testing::Host host{TestHostOptions()};
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child")->transform();
};

TEST_F(TransformTest, WorldValuesFollowTheLatestWritesOfAncestors) {
    child->SetParent(parent, false);
    child->localPosition = Vector3{0, 0, 1};
    parent->localPosition = Vector3{1, 0, 0};
    parent->localRotation = Quaternion::Euler(0, 90, 0);
    parent->localScale = Vector3{2, 2, 2};
    // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then moved by the parent's (1, 0, 0), giving (3, 0, 0).
    ExpectNear(child->position(), Vector3{3, 0, 0});
    ExpectNear(child->forward(), Vector3::right);
    ExpectNear(child->lossyScale(), Vector3{2, 2, 2});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(Vector3{1, 2, 3})), Vector3{1, 2, 3});
    ExpectNear(parent->InverseTransformDirection(parent->TransformDirection(Vector3::up)), Vector3::up);

    parent->localPosition = Vector3{-1, 0, 0};  // no cached world value to go stale
    ExpectNear(child->position(), Vector3{1, 0, 0});
    child->SetPosition(Vector3{0, 5, 0});
    ExpectNear(child->position(), Vector3{0, 5, 0});
    // SetPosition runs the parent's transform backwards: (0, 5, 0) less (-1, 0, 0) is (1, 5, 0),
    // turned back it is (0, 5, 1), and divided by the scale of 2 it is (0, 2.5, 0.5).
    ExpectNear(child->localPosition, Vector3{0, 2.5f, 0.5f});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    parent->localPosition = Vector3{10, 0, 0};
    child->localPosition = Vector3{1, 0, 0};
    child->SetParent(parent);  // world pose stays
    ExpectNear(child->position(), Vector3{1, 0, 0});
    // Keeping world x at 1 under a parent at 10 needs a local x of 1 - 10 = -9. Detaching with
    // false then turns that -9 into the world value.
    ExpectNear(child->localPosition, Vector3{-9, 0, 0});
    child->SetParent(nullptr, false);  // local values stay
    ExpectNear(child->position(), Vector3{-9, 0, 0});
}

TEST_F(TransformTest, SiblingOrderAndRefusedParents) {
    Transform* second = GameObject::Create("second")->transform();
    child->SetParent(parent);
    second->SetParent(parent);
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(parent->Find("child"), child);
    EXPECT_THROW((void)parent->GetChild(2), std::out_of_range);

    // The child already sits below parent, so this call must log an error and leave the hierarchy
    // as it was.
    parent->SetParent(child);  // a cycle is refused
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(host.LogLinesContaining("child of itself", LogType::Error).size(), 1u);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject* object = child->gameObject();
    object->AddComponent<Recorder>()->label = "r";
    // Clearing after AddComponent drops whatever adding the recorder logged, so the journal holds
    // just the effects of the two reparentings. The parent is deactivated while it has no
    // children, so the OnDisable can come only from SetParent.
    Journal().clear();
    parent->gameObject()->SetActive(false);
    child->SetParent(parent);
    EXPECT_FALSE(object->activeInHierarchy());
    child->SetParent(nullptr);
    EXPECT_THAT(Journal(), ::testing::ElementsAre("r.OnDisable", "r.OnEnable"));
}

}  // namespace
