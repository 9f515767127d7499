// The physics relays, the member lookup by name, the hash table's reset and the one-line extensions.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/GameObjectExtensions.h"
#include "core/HashHelper.h"
#include "core/ListExtensions.h"
#include "core/PhysicsRelays.h"
#include "core/ReflectionUtils.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/testing/Host.h"
#include "engine/ui/ScrollView.h"

namespace Tavro::Core {
namespace {

using Engine::ContactPhase;

// Both objects carry a 3D and a 2D collider, so a relay placed on self is exposed to all four
// kinds of contact.
class Relays : public ::testing::Test {
protected:
    Relays() {
        self = Engine::GameObject::Create("self")->AddComponent<Engine::BoxCollider>();
        other = Engine::GameObject::Create("other")->AddComponent<Engine::BoxCollider>();
        self2D = self->gameObject()->AddComponent<Engine::BoxCollider2D>();
        other2D = other->gameObject()->AddComponent<Engine::BoxCollider2D>();
    }

    /// Injects every contact kind and phase once; returns how often the relay R raised its listener.
    template <class R>
    int RaisesOver() {
        // Relays from earlier calls stay on the object, but they have no subscriber left and so
        // cannot disturb this call's count.
        R* relay = self->gameObject()->AddComponent<R>();
        int raised = 0;
        // The generic parameter lets one lambda accept whatever the relay passes, be it a collider
        // or a collision.
        auto token = relay->listener.Subscribe([&](auto&&) { ++raised; });
        Engine::Collision collision;
        collision.collider = other;
        Engine::Collision2D collision2D;
        collision2D.collider = other2D;
        // Three phases times four kinds make twelve injections, so a result of 1 means the relay
        // reacted to one and ignored eleven.
        for (ContactPhase phase : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}) {
            Engine::Physics::InjectTrigger(phase, *self, *other);
            Engine::Physics::InjectCollision(phase, *self, collision);
            Engine::Physics::InjectTrigger2D(phase, *self2D, *other2D);
            Engine::Physics::InjectCollision2D(phase, *self2D, collision2D);
        }
        // The lambda refers to the local counter, so it must be detached before this function
        // returns.
        relay->listener.Unsubscribe(token);
        Engine::Physics::InjectTrigger(ContactPhase::Enter, *self, *other);  // no subscriber: nothing happens
        return raised;
    }

    // Members are built before the constructor body runs, so the host exists by the time the
    // objects are created.
    Engine::Testing::Host host;
    Engine::BoxCollider* self = nullptr;
    Engine::BoxCollider* other = nullptr;
    Engine::BoxCollider2D* self2D = nullptr;
    Engine::BoxCollider2D* other2D = nullptr;
};

TEST_F(Relays, EachRelayRaisesOnlyItsOwnContact) {
    EXPECT_EQ(RaisesOver<TriggerEnterMono>(), 1);
    EXPECT_EQ(RaisesOver<TriggerStayMono>(), 1);
    EXPECT_EQ(RaisesOver<TriggerExitMono>(), 1);
    EXPECT_EQ(RaisesOver<CollisionEnter>(), 1);
    EXPECT_EQ(RaisesOver<CollisionStay>(), 1);
    EXPECT_EQ(RaisesOver<CollisionExit>(), 1);
    EXPECT_EQ(RaisesOver<TriggerEnterMono2D>(), 1);
    EXPECT_EQ(RaisesOver<TriggerStayMono2D>(), 1);
    EXPECT_EQ(RaisesOver<TriggerExitMono2D>(), 1);
    EXPECT_EQ(RaisesOver<CollisionEnter2D>(), 1);
    EXPECT_EQ(RaisesOver<CollisionStay2D>(), 1);
    EXPECT_EQ(RaisesOver<CollisionExit2D>(), 1);
}

TEST_F(Relays, RelayPassesTheOtherCollider) {
    auto* relay = self->gameObject()->AddComponent<TriggerEnterMono>();
    // Adding the same relay type again must return the existing component instead of a second one,
    // which would raise its own listener.
    EXPECT_EQ(self->gameObject()->AddComponent<TriggerEnterMono>(), relay);  // one per object
    Engine::Collider* seen = nullptr;
    (void)relay->listener.Subscribe([&](Engine::Collider& c) { seen = &c; });
    Engine::Physics::InjectTrigger(ContactPhase::Enter, *self, *other);
    EXPECT_EQ(seen, other);
}

// One static and one instance member, to show which of the two a lookup on a derived type can
// reach.
struct Base {
    static inline int shared = 7;
    int hidden = 1;
};
struct Derived : Base {
    int level = 3;
    // Ten times the field, so 30 or 3 in a result tells whether the property or the field was
    // read.
    [[nodiscard]] int Level() const { return level * 10; }
};

TEST(ReflectionUtilsTest, FieldThenPropertyThenInheritedStaticsElseNull) {
    using Kind = ReflectionUtils::MemberKind;
    // The property is registered before the field of the same name, so reading 3 below shows that
    // the field wins by kind and not by order of registration.
    ReflectionUtils::Register(typeid(Derived), "level", Kind::Property, false,
                              [](const void* p) { return std::any(static_cast<const Derived*>(p)->Level()); });
    // The getter receives an untyped pointer and casts it back, so it must be registered under the
    // type that it casts to.
    ReflectionUtils::Register(typeid(Derived), "level", Kind::Field, false,
                              [](const void* p) { return std::any(static_cast<const Derived*>(p)->level); });
    // Differs from the entry above only in the case of its first letter, and must be found as a
    // separate name.
    ReflectionUtils::Register(typeid(Derived), "Level", Kind::Property, false,
                              [](const void* p) { return std::any(static_cast<const Derived*>(p)->Level()); });
    ReflectionUtils::Register(typeid(Base), "shared", Kind::Field, true,
                              [](const void*) { return std::any(Base::shared); });
    ReflectionUtils::Register(typeid(Base), "hidden", Kind::Field, false,
                              [](const void* p) { return std::any(static_cast<const Base*>(p)->hidden); });
    // Tells the lookup that Base comes next after Derived, which is how it can find the static
    // member registered there.
    ReflectionUtils::RegisterBase(typeid(Derived), typeid(Base));

    const Derived d;
    // any_cast needs the exact stored type and throws on an empty value, so these lines also check
    // that an int came back.
    EXPECT_EQ(std::any_cast<int>(ReflectionUtils::TavGet(d, "level")), 3);
    EXPECT_EQ(std::any_cast<int>(ReflectionUtils::TavGet(d, "Level")), 30);
    EXPECT_EQ(std::any_cast<int>(ReflectionUtils::TavGet(d, "shared")), 7);
    EXPECT_FALSE(ReflectionUtils::TavGet(d, "hidden").has_value());  // a base's instance member is not inherited
    EXPECT_FALSE(ReflectionUtils::TavGet(d, "missing").has_value());
}

TEST(ReflectionUtilsTest, ReadsTheScrollViewDraggingFlagByName) {
    Engine::Testing::Host host;
    auto* scroll = Engine::GameObject::CreateWithRect("scroll")->AddComponent<Engine::ScrollView>();
    const std::any dragging = ReflectionUtils::TavGet(*scroll, "m_Dragging");
    // This must stop the test on an empty result, because the cast below would throw.
    ASSERT_TRUE(dragging.has_value());
    EXPECT_FALSE(std::any_cast<bool>(dragging));
}

TEST(HashHelperTest, EveryBootStartsWithAnEmptyTable) {
    // The table is static and outlives any host, so an entry written before the host exists stands
    // for leftovers of an earlier run. The test does not tell whether building the host or its
    // first step empties it.
    HashHelper::hashes["stale"] = 1;
    Engine::Testing::Host host;
    host.Step();
    EXPECT_TRUE(HashHelper::hashes.empty());
}

TEST(Extensions, RectTransformAndLastFailAsDocumented) {
    Engine::Testing::Host host;
    Engine::GameObject* ui = Engine::GameObject::CreateWithRect("ui");
    // Comparing addresses shows that the result is the object's own transform and not a copy.
    EXPECT_EQ(&GameObjectExtensions::TavRectTransform(*ui), ui->transform());
    // A reference cannot express "no such transform", so a plain object has to end in an
    // exception.
    EXPECT_THROW((void)GameObjectExtensions::TavRectTransform(*Engine::GameObject::Create("plain")), std::bad_cast);

    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtensions::TavLast(list), 3);
    // Reading the last element of an empty vector directly would be undefined, so the helper must
    // check first.
    list.clear();
    EXPECT_THROW((void)ListExtensions::TavLast(list), std::out_of_range);
}

}  // namespace
}  // namespace Tavro::Core
