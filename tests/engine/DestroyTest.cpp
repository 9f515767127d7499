// Deferred destruction: alive until the frame ends, subtree teardown in two phases, Refs that read null.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"

using namespace Engine;
using namespace EngineTest;
using ::testing::ElementsAre;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Testing::Host host{TestHostOptions()};
};

// Destroys `victim` in the Update of frame 1; the later Recorder checks it is still there.
class Killer : public SceneComponent {
public:
    Ref<GameObject> victim;
    void Update() override {
        if (Time::FrameCount() != 1) return;
        Destroy(victim);
        Destroy(victim);  // the second request does nothing
    }
};
ENGINE_COMPONENT(Killer, "Killer", -10);

class Witness : public SceneComponent {
public:
    std::vector<bool> found;
    void LateUpdate() override { found.push_back(FindFirst<Recorder>() != nullptr); }
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>();
    Ref<Recorder> recorder = victim->GetComponent<Recorder>();
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Killer>()->victim = victim;
    Witness* witness = other->AddComponent<Witness>();

    host.Step();
    EXPECT_THAT(witness->found, ElementsAre(true)) << "still found after Destroy, until the frame ends";
    EXPECT_TRUE(recorder.IsNull());
    EXPECT_EQ(recorder, nullptr);
    EXPECT_THROW((void)recorder->label, NullReferenceError);
    EXPECT_EQ(Calls("OnDestroy").size(), 1u);
    host.Step();
    EXPECT_THAT(witness->found, ElementsAre(true, false));
}

// Reads its partner through a raw pointer in OnDestroy: freed memory would be a use-after-free under ASan.
class Partner : public Recorder {
public:
    Recorder* partner = nullptr;
    void OnDestroy() override {
        Note("OnDestroy");
        if (partner) Journal().push_back("saw " + partner->label);
    }
};

TEST_F(DestroyTest, SubtreeGetsOnDisableThenOnDestroyAndMemoryGoesLast) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    GameObject* asleep = GameObject::Create("asleep");
    child->transform()->SetParent(parent->transform());
    asleep->transform()->SetParent(child->transform());
    asleep->SetActive(false);  // never woke: no OnDisable, no OnDestroy
    asleep->AddComponent<Recorder>();
    Partner* first = parent->AddComponent<Partner>();
    first->label = "parent";
    Partner* second = child->AddComponent<Partner>();
    second->label = "child";
    second->partner = first;  // the parent's OnDestroy runs first; the child reads it afterwards
    GameObject* other = GameObject::Create("other");
    Partner* third = other->AddComponent<Partner>();
    third->label = "other";
    third->partner = first;  // another entry of the same batch: reads the parent after the parent's teardown
    Ref<GameObject> childRef = child;
    Ref<Transform> childTransform = child->transform();
    Journal().clear();

    Destroy(parent);
    Destroy(other);
    EXPECT_TRUE(Journal().empty());
    host.Step();
    ASSERT_GE(Journal().size(), 8u);
    std::vector<std::string> teardown(Journal().end() - 8, Journal().end());
    EXPECT_THAT(teardown, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy",
                                      "saw parent", "other.OnDisable", "other.OnDestroy", "saw parent"));
    EXPECT_TRUE(childRef.IsNull());
    EXPECT_TRUE(childTransform.IsNull());
}

// Destroys `more` from its own OnDestroy.
class Chain : public SceneComponent {
public:
    Ref<GameObject> more;
    void OnDestroy() override { Destroy(more); }
};

TEST_F(DestroyTest, DestroyAskedDuringTeardownJoinsTheBatch) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->more = b;
    b->AddComponent<Recorder>();
    Ref<GameObject> bRef = b;
    Destroy(a);
    host.Step();
    EXPECT_TRUE(bRef.IsNull()) << "freed in the same end of frame";
    EXPECT_EQ(Calls("OnDestroy").size(), 1u);
}

TEST_F(DestroyTest, ComponentDestroyRemovesOnlyTheComponent) {
    GameObject* object = GameObject::Create("o");
    Recorder* recorder = object->AddComponent<Recorder>();
    Destroy(recorder);
    Destroy(object->transform());  // refused
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder) << "pending components are still found";
    host.Step();
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object->ComponentCount(), 1u);
    EXPECT_EQ(host.LogLinesContaining("Destroying the transform component is not permitted", LogType::Error).size(),
              1u);
}

TEST_F(DestroyTest, DestroyNowFreesAtOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>();
    Ref<GameObject> childRef = child;
    Destroy(child);  // pending when DestroyNow comes: no second teardown, no double free
    DestroyNow(parent);
    EXPECT_TRUE(childRef.IsNull());
    EXPECT_THAT(Journal(), ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"));
    host.Step();
    EXPECT_EQ(Calls("OnDestroy").size(), 1u);
}

}  // namespace
