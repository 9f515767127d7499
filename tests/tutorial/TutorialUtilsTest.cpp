// Tagged entity lookups and parking a component by id, including across the end of its world.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ecs/Tag.h"
#include "tutorial/TutorialUtils.h"

namespace Tavro::Tutorial {
namespace {

using Ecs::Entity;
using Ecs::TagComp;

class TutorialUtilsTest : public ::testing::Test {
protected:
    // The parked components sit in static storage that outlives a test. Clearing them here keeps
    // an id such as "aim" from being taken in the next test, and it happens before the world
    // member is destroyed.
    ~TutorialUtilsTest() override { TutorialUtils::disabledComps.clear(); }

    Entity Tagged(const char* tag) {
        const Entity entity = world->CreateEntity();
        // The component stores the hash of the name, so lookups by name compare numbers.
        entity.AddComponent(TagComp{{}, Ecs::Tag::Hash(tag)});
        return entity;
    }

    std::unique_ptr<Ecs::World> world = std::make_unique<Ecs::World>(16);
};

TEST_F(TutorialUtilsTest, TagLookupGivesTheLastTaggedEntityOrNull) {
    (void)Tagged("Second");
    const Entity first = Tagged("First");
    // Two entities share the tag, and the one created later is the expected answer. The untagged
    // entity and the one tagged "Second" must not affect it.
    const Entity later = Tagged("First");
    (void)world->CreateEntity();

    EXPECT_EQ(TutorialUtils::GetEntityWithTag(*world, "First"), later);
    EXPECT_NE(TutorialUtils::GetEntityWithTag(*world, "First"), first);
    EXPECT_TRUE(TutorialUtils::GetEntityWithTag(*world, "Nowhere").IsNull());
    // The overload that takes a filter has to agree with the one that takes the world, both for a
    // match and for a miss.
    EXPECT_EQ(TutorialUtils::GetEntityWithTag(Ecs::FilterExtensions::Q(*world), "First"), later);
    EXPECT_TRUE(TutorialUtils::GetEntityWithTag(Ecs::FilterExtensions::Q(*world), "Absent").IsNull());
}

TEST_F(TutorialUtilsTest, TagLookupThroughAFilterSkipsNumbersNoNameWasGiven) {
    const Entity unnamed = world->CreateEntity();
    // This number is set directly and does not come from hashing a name. The lookup has to pass
    // over it and return null.
    unnamed.AddComponent(TagComp{{}, 987654});
    EXPECT_TRUE(TutorialUtils::GetEntityWithTag(Ecs::FilterExtensions::Q(*world), "First").IsNull());
}

TEST_F(TutorialUtilsTest, ParkedComponentComesBackWithItsValueAndFreesTheId) {
    const Entity entity = world->CreateEntity();
    entity.AddComponent(TagComp{{}, 42});

    TutorialUtils::DisableComp<TagComp>("aim", entity);
    EXPECT_FALSE(entity.HasComponent<TagComp>());
    // Enabling an id under which nothing is parked throws, and it leaves the component parked
    // under "aim" in place for the next call.
    EXPECT_THROW(TutorialUtils::EnableComp<TagComp>("other", entity), std::out_of_range);

    TutorialUtils::EnableComp<TagComp>("aim", entity);
    ASSERT_TRUE(entity.HasComponent<TagComp>());
    EXPECT_EQ(entity.GetComponent<TagComp>().tagHash, 42);
    EXPECT_FALSE(TutorialUtils::disabledComps.contains("aim"));

    // The id was released by the enable above, so parking under it again must not throw.
    TutorialUtils::DisableComp<TagComp>("aim", entity);
    EXPECT_FALSE(entity.HasComponent<TagComp>());
}

TEST_F(TutorialUtilsTest, ATakenIdFailsBeforeTheEntityIsTouched) {
    const Entity a = world->CreateEntity();
    a.AddComponent(TagComp{{}, 1});
    const Entity b = world->CreateEntity();
    b.AddComponent(TagComp{{}, 2});
    TutorialUtils::DisableComp<TagComp>("aim", a);

    // The id is checked before the component is removed, so a refused call leaves b complete.
    EXPECT_THROW(TutorialUtils::DisableComp<TagComp>("aim", b), std::invalid_argument);
    EXPECT_TRUE(b.HasComponent<TagComp>());
    // The value that returns is 1, from a: the refused call did not overwrite the parked entry
    // with the 2 from b.
    TutorialUtils::EnableComp<TagComp>("aim", a);
    EXPECT_EQ(a.GetComponent<TagComp>().tagHash, 1);
}

TEST_F(TutorialUtilsTest, ComponentsParkedInAWorldThatEndedAreDroppedForTheNextOne) {
    // Nothing enables this component again, so its entry is still held under "aim" when the world
    // goes.
    TutorialUtils::DisableComp<TagComp>("aim", Tagged("First"));
    world.reset();  // the level is left mid-tutorial

    world = std::make_unique<Ecs::World>(16);
    const Entity next = Tagged("First");
    EXPECT_NO_THROW(TutorialUtils::DisableComp<TagComp>("aim", next));
    // One entry means the leftover of the ended world was dropped and not kept beside the new one.
    // Had it stayed, the id would still be taken and the call above would throw.
    EXPECT_EQ(TutorialUtils::disabledComps.size(), 1u);
    TutorialUtils::EnableComp<TagComp>("aim", next);
    EXPECT_EQ(next.GetComponent<TagComp>().tagHash, Ecs::Tag::Hash("First"));
}

}  // namespace
}  // namespace Tavro::Tutorial
