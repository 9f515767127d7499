// Authoring components: the write through the assign hook, tags, ids, and the note for editor tools.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TagSerialized.h"
#include "ecs/ComponentPool.h"
#include "ecs/Tag.h"
#include "engine/GameObject.h"

using namespace Tavro;
using namespace Tavro::EcsOrvex;
using namespace BridgeTest;
using Ecs::Entity;
using ::testing::HasSubstr;

namespace {

using Creation = GameObjectEntityCreation;

// A component type the test binary never registers with the framework.
struct UnlistedComp : Ecs::IComponent {
    // Reflected, so it can be authored like the others; what it lacks is the registration that the
    // binding needs to store it.
    int value;
    ENGINE_REFLECT(UnlistedComp, value)
};
class UnlistedSerialized : public SerializedComponent<UnlistedComp> {
public:
    TAVRO_SERIALIZED(UnlistedSerialized)
};

class SerializedComponentTest : public BridgeFixture {
protected:
    // The hook is static and shared by all tests in the process. The one installed below captures
    // a local counter by reference, so it must not stay behind; the destructor runs even if a test
    // stops early.
    ~SerializedComponentTest() override { Ecs::ComponentPool<ValueComp>::Assign = nullptr; }

    // The returned reference lets a test fill in authored values before it binds, which is when
    // they are read.
    template <class A>
    A& Author(GameObjectEntity& goe) {
        return *goe.gameObject()->AddComponent<A>();
    }
    /// Binds the registry keeping the authoring components, as a pooled object does.
    void BindKeeping() { (void)Creation::BindNewGameObjectsToEntities(*world, 0, false); }
};

// An installed hook replaces the plain store completely. The authored 5 is stored as 5 without a
// hook and as 5 + 100 = 105 with one.
TEST_F(SerializedComponentTest, ValueIsStoredThroughTheAssignHookWhenOneIsInstalled) {
    struct Case {
        const char* name;
        bool hook;
        int expected;
    };
    for (const Case& c : {Case{"plain store", false, 5}, Case{"hook stores", true, 105}}) {
        int hookCalls = 0;
        // Each case starts without a hook, so the plain case does not depend on what ran before
        // it.
        Ecs::ComponentPool<ValueComp>::Assign = nullptr;
        if (c.hook)
            Ecs::ComponentPool<ValueComp>::Assign = [&](ValueComp& slot, ValueComp value) {
                ++hookCalls;
                slot.value = value.value + 100;
            };
        GameObjectEntity& goe = MakeEntityObject(c.name);
        Author<ValueSerialized>(goe).component = ValueComp{{}, 5, "label"};
        BindKeeping();
        const ValueComp& stored = goe.entity.GetComponent<ValueComp>();
        EXPECT_EQ(stored.value, c.expected) << c.name;
        // The hook copies only the number, so the label stays as the slot had it: empty. A plain
        // store before or after the hook would have put "label" there.
        EXPECT_EQ(stored.label, c.hook ? "" : "label") << c.name << ": the hook alone fills the slot";
        EXPECT_EQ(hookCalls, c.hook ? 1 : 0) << c.name;
    }
}

// Equal names must give equal numbers across objects, since tags are compared by number alone. The
// number can also be turned back into its name.
TEST_F(SerializedComponentTest, TagNumbersFollowTheNames) {
    GameObjectEntity& first = MakeEntityObject("First");
    GameObjectEntity& second = MakeEntityObject("Second");
    GameObjectEntity& other = MakeEntityObject("Other");
    GameObjectEntity& unnamed = MakeEntityObject("Unnamed");
    Author<TagSerialized>(first).tagName = "Hook";
    Author<TagSerialized>(second).tagName = "Hook";
    Author<TagSerialized>(other).tagName = "Rope";
    // The name is left at its default, which gives an empty tag and not a missing TagComp.
    TagSerialized& empty = Author<TagSerialized>(unnamed);
    BindKeeping();

    const int hook = first.entity.GetComponent<Ecs::TagComp>().tagHash;
    EXPECT_EQ(hook, Ecs::Tag::Hash("Hook"));
    EXPECT_EQ(second.entity.GetComponent<Ecs::TagComp>().tagHash, hook);
    EXPECT_EQ(other.entity.GetComponent<Ecs::TagComp>().tagHash, Ecs::Tag::Hash("Rope"));
    EXPECT_NE(Ecs::Tag::Hash("Rope"), hook);
    EXPECT_EQ(Ecs::Tag::TagHashToTagName(unnamed.entity.GetComponent<Ecs::TagComp>().tagHash), "")
        << "an empty name is a name";
    // The binding writes the number back into the authoring component as well as into the entity.
    EXPECT_EQ(empty.component.tagHash, unnamed.entity.GetComponent<Ecs::TagComp>().tagHash)
        << "the authoring component keeps the number";
}

// A missing registration surfaces while the object is being bound. It is logged with the object's
// name and leaves a null entity, and the call itself does not throw.
TEST_F(SerializedComponentTest, UnregisteredComponentTypeFailsThatObjectOnly) {
    GameObjectEntity& goe = MakeEntityObject("Unlisted");
    Author<UnlistedSerialized>(goe);
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 0);
    EXPECT_TRUE(goe.entity.IsNull());
    EXPECT_THAT(host.LogLinesContaining("Binding 'Unlisted'", Engine::LogType::Error),
                ::testing::ElementsAre(HasSubstr("UnlistedComp is not registered")));
}

TEST_F(SerializedComponentTest, AuthoringClassesAreSingleAndKnownByName) {
    const Engine::ComponentClass* tag = Engine::ComponentRegistry::FindByName("TagSerialized");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->IsSingle());
    ASSERT_NE(tag->fields, nullptr);
    // Serves only as a record to resolve field addresses against; it is attached to no object and
    // never bound.
    TagSerialized probe;
    // Both the authored name and the stored component have to be reachable by name through the
    // class description.
    for (const char* field : {"tagName", "component"})
        EXPECT_NE(Engine::Reflect::FindField(*tag->fields(), tag->toRecord(&probe), field).field, nullptr) << field;
}

// The note depends on the state of the entity: "DEAD" without a live one, the tag's name when it
// has a TagComp, and an empty text when it is alive but untagged.
TEST_F(SerializedComponentTest, NoteForEditorTools) {
    GameObjectEntity& tagged = MakeEntityObject("Tagged");
    GameObjectEntity& plain = MakeEntityObject("Plain");
    Author<TagSerialized>(tagged).tagName = "Cube";
    EXPECT_EQ(tagged.CH_Note(), "DEAD") << "not bound yet";
    BindKeeping();
    EXPECT_EQ(tagged.CH_Note(), "Cube");
    EXPECT_EQ(plain.CH_Note(), "");
}

}  // namespace
