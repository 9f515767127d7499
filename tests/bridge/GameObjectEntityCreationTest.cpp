// Binding scene objects and templates: entities, authored values, references between objects, the registry.

#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "bridge/EntityTransformExtensions.h"
#include "bridge/GameObjectEntityComp.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/GameObjectEntityExtensions.h"
#include "bridge/GameObjectEntityInitializer.h"
#include "bridge/TransformComp.h"
#include "ecs/CreateEntityExtensions.h"
#include "ecs/EntityConstructors.h"
#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

using namespace Tavro;
using namespace Tavro::EcsOrvex;
using namespace BridgeTest;
using Ecs::Entity;
using ::testing::HasSubstr;

namespace {

using Creation = GameObjectEntityCreation;

// Runs each test against the world and engine host of BridgeFixture. Objects register themselves
// in GameObjectEntity::spawnedEntities, and a test then chooses when a binding turns the
// registered entries into entities.
class BindingTest : public BridgeFixture {
protected:
    // Follows both pointers unchecked, so the name must belong to an active object that carries a
    // GameObjectEntity. It returns the stored entity as it stands, bound or not, so callers still
    // have to test IsAlive.
    static Entity EntityOf(std::string_view name) { return Find(name)->GetComponent<GameObjectEntity>()->entity; }
};

// Loading the scene only registers the two objects; the binding call gives them entities. Because
// A and B refer to each other, no order of binding them one by one could work: both entities must
// exist before the first PartnerComp is filled.
TEST_F(BindingTest, SceneObjectsThatReferToEachOtherGetEachOthersFinalEntity) {
    ASSERT_TRUE(host.LoadScene("Pair"));
    ASSERT_EQ(GameObjectEntity::spawnedEntities.size(), 2u);

    // The result counts the objects bound, and a full binding also empties the registry, so the
    // same objects cannot be bound a second time.
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 2);
    EXPECT_TRUE(GameObjectEntity::spawnedEntities.empty());

    const Entity a = EntityOf("A");
    const Entity b = EntityOf("B");
    ASSERT_TRUE(a.IsAlive());
    ASSERT_TRUE(b.IsAlive());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetComponent<PartnerComp>().entity, b) << "A registered first, yet sees B's final entity";
    EXPECT_EQ(b.GetComponent<PartnerComp>().entity, a);
    // The link is checked from the entity side here: the stored transform and game object must be
    // the very ones that the lookup by name finds.
    for (const char* name : {"A", "B"}) {
        const Entity e = EntityOf(name);
        EXPECT_EQ(GetTransform(e), Find(name)->transform()) << name;
        EXPECT_EQ(GetGameObject(e), Find(name)) << name;
    }
    EXPECT_EQ(a.GetComponent<ValueComp>().value, 7) << "an authored value read from the scene file";
    EXPECT_EQ(a.GetComponent<ValueComp>().label, "first");
    EXPECT_EQ(a.GetComponent<Ecs::TagComp>().tagHash, b.GetComponent<Ecs::TagComp>().tagHash);
    // B has no authored value, so a component found here would mean that A's authoring data had
    // reached the wrong entity.
    EXPECT_FALSE(b.HasComponent<ValueComp>());
}

// The authoring component is only marked for destruction by the binding and goes in the next host
// step. The GameObjectEntity has to outlast it, because it holds the object's side of the link.
TEST_F(BindingTest, AuthoringComponentsGoAtTheEndOfTheFrameWhenDestroyed) {
    ASSERT_TRUE(host.LoadScene("Pair"));
    (void)Creation::BindNewGameObjectsToEntities(*world);
    EXPECT_NE(Find("A")->GetComponent<SerializedComponent<>>(), nullptr) << "still there within the frame";
    host.Step();
    EXPECT_EQ(Find("A")->GetComponent<SerializedComponent<>>(), nullptr);
    EXPECT_NE(Find("A")->GetComponent<GameObjectEntity>(), nullptr);
}

// One template yields three registered objects, bound as one batch by a single Instantiate call.
// The entity returned is that of the first object, the root.
TEST_F(BindingTest, TemplateWithThreeEntityObjects) {
    const Engine::GameObject* family = Engine::Resources::Load("Family");
    ASSERT_NE(family, nullptr);

    const Entity root = Creation::Instantiate(*world, family);
    EXPECT_TRUE(GameObjectEntity::spawnedEntities.empty()) << "the registry ends as it was";
    ASSERT_TRUE(root.IsAlive());
    EXPECT_EQ(GetGameObject(root)->name, "Root");
    EXPECT_EQ(root.GetComponent<ValueComp>().value, 1);
    // Looking up Left and Right by name is unambiguous only while a single copy of the template
    // exists, so this comes before the second instantiation.
    EXPECT_TRUE(EntityOf("Left").IsAlive());
    EXPECT_TRUE(EntityOf("Right").IsAlive());

    // A buffer shorter than the batch: the count is still the whole batch, the rest of the buffer untouched.
    std::array<Entity, 2> buffer{Entity::Null, Entity::Null};
    const std::array<Entity, 1> guard{Entity::Null};
    // Three objects meet a buffer of two: Root goes to slot 0, Left to slot 1, and Right is
    // counted but not reported. A caller must therefore limit its reads to the smaller of the
    // count and the buffer size.
    EXPECT_EQ(Creation::Instantiate(*world, family, Engine::Vector3{5, 0, 0}, Engine::Quaternion::identity,
                                    std::span<Entity>(buffer.data(), 2)),
              3);
    ASSERT_TRUE(buffer[0].IsAlive());
    ASSERT_TRUE(buffer[1].IsAlive());
    EXPECT_EQ(GetGameObject(buffer[0])->name, "Root");
    EXPECT_EQ(GetTransform(buffer[0])->position().x, 5.0f) << "placed before binding";
    EXPECT_EQ(GetGameObject(buffer[1])->name, "Left");
    EXPECT_TRUE(guard[0].IsNull());
}

// When a template registers nothing, both forms of Instantiate still make the copy but have no
// entity to give: one returns the null entity, the other a count of 0.
TEST_F(BindingTest, ObjectThatDoesNotSpawnOnAwakeStaysUnbound) {
    const Engine::GameObject* sleeper = Engine::Resources::Load("Sleeper");
    std::array<Entity, 1> buffer{Entity::Null};
    EXPECT_TRUE(Creation::Instantiate(*world, sleeper).IsNull());
    EXPECT_EQ(Creation::Instantiate(*world, sleeper, buffer), 0);
    EXPECT_TRUE(buffer[0].IsNull()) << "an empty range leaves the buffer alone";
    // The copy is in the scene all the same, so a null result does not mean that no object was
    // made.
    const Engine::GameObject* object = Find("Sleeper");
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->GetComponent<GameObjectEntity>()->entity.IsAlive());
    // An unbound object can hold two different values: the all-zero one it starts with, for which
    // IsNull is false, and Entity::Null after a failed binding or a release. IsAlive is false for
    // both and is the test to use for "bound".
    EXPECT_FALSE(object->GetComponent<GameObjectEntity>()->entity.IsNull()) << "the all-zero value, never bound";

    // A missing template is an error and throws, unlike a template that merely registers nothing.
    EXPECT_THROW((void)Creation::Instantiate(*world, nullptr), NullReferenceError);
}

// Instantiate binds only the registry entries added by its own copy. Late is registered earlier,
// so it stays in front of them and has to wait for a binding that starts at index 0.
TEST_F(BindingTest, LateEntryStaysUntilABindingFromZero) {
    GameObjectEntity& late = MakeEntityObject("Late");
    const Entity fromTemplate = Creation::Instantiate(*world, Engine::Resources::Load("Sleeper"));
    EXPECT_TRUE(fromTemplate.IsNull());
    // Late holds index 0, so the three Family objects are appended from index 1 and bound from
    // there. Starting at 0 instead would return Late's entity in place of Root's.
    const Entity root = Creation::Instantiate(*world, Engine::Resources::Load("Family"));
    EXPECT_EQ(GetGameObject(root)->name, "Root") << "an instantiation binds only what it registered";
    // The three bound entries were cut off the end, which leaves Late alone in the list.
    ASSERT_EQ(GameObjectEntity::spawnedEntities.size(), 1u);
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 1);
    EXPECT_TRUE(late.entity.IsAlive());
}

// Covers two ways an entry can lose its object before it is bound: removed from the registry by
// the object's own destruction, or still listed but empty.
TEST_F(BindingTest, DestroyedEntriesAreSkipped) {
    GameObjectEntity& kept = MakeEntityObject("Kept");
    MakeEntityObject("Gone");
    MakeEntityObject("AlsoGone");
    Engine::Destroy(Find("Gone"));
    Engine::Destroy(Find("AlsoGone"));
    // Destroy takes effect at the end of the frame, so the two entries are still registered until
    // this step has run.
    host.Step();
    EXPECT_EQ(GameObjectEntity::spawnedEntities.size(), 1u) << "a destroyed, never bound object leaves the registry";

    // An entry that went stale some other way (freed without its destruction step) is skipped by the binding.
    GameObjectEntity::spawnedEntities.insert(GameObjectEntity::spawnedEntities.begin(), nullptr);
    std::array<Entity, 2> buffer{Entity::Null, Entity::Null};
    // The registry now holds an empty entry followed by Kept. The empty one adds nothing to the
    // count and uses no buffer slot, so Kept lands in slot 0 although its registry index is 1.
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world, 0, buffer, true), 1);
    EXPECT_EQ(buffer[0], kept.entity);
    EXPECT_TRUE(buffer[1].IsNull());
    EXPECT_TRUE(GameObjectEntity::spawnedEntities.empty());
}

// An error while one object's values are computed must cost only that object. The test runs the
// same setup twice, since destroying the entity of the failed object takes a different path while
// a filter is iterating.
TEST_F(BindingTest, FailedComputationLeavesThatObjectUnboundAndBindsTheRest) {
    // Inside an iteration the failed object's entity is destroyed at playback instead of at once.
    for (const bool insideIteration : {false, true}) {
        SCOPED_TRACE(insideIteration ? "inside an iteration" : "outside");
        // The log check below expects exactly one matching error, so the message of the first pass
        // has to be gone before the second.
        host.ClearLog();
        GameObjectEntity& first = MakeEntityObject("First");
        GameObjectEntity& broken = MakeEntityObject("Broken");
        // Makes computing this component's value fail during the binding. Broken is registered
        // between First and Last, so Last shows that the loop carries on after the error.
        broken.gameObject()->AddComponent<CountingSerialized>()->fail = true;
        GameObjectEntity& last = MakeEntityObject("Last");
        // The lambda below runs once per entity with a ValueComp, and this is the only one.
        // Without it the iteration would have no rows and the binding would never be called.
        if (insideIteration) (void)Ecs::CreateEntityExtensions::CreateEntity(*world, ValueComp{});
        // Read after the extra entity has been made, so that the difference checked below comes
        // from the binding alone.
        const int freeBefore = world->entityDataList.freeIndices.numberOfItems;

        int bound = 0;
        if (insideIteration) {
            Ecs::FilterExtensions::Q(*world).Include<ValueComp>().For(
                [&](ValueComp&) { bound = Creation::BindNewGameObjectsToEntities(*world); });
        } else {
            bound = Creation::BindNewGameObjectsToEntities(*world);
        }

        EXPECT_EQ(bound, 2);
        EXPECT_TRUE(first.entity.IsAlive());
        EXPECT_TRUE(last.entity.IsAlive());
        EXPECT_TRUE(broken.entity.IsNull());
        // The failed entry leaves the registry along with the others, so a later binding does not
        // try it again.
        EXPECT_TRUE(GameObjectEntity::spawnedEntities.empty());
        EXPECT_THAT(host.LogLinesContaining("Binding 'Broken'", Engine::LogType::Error),
                    ::testing::ElementsAre(HasSubstr("authored reference missing")));
        // Holds for both passes: when the iteration has returned, the postponed destruction has
        // been played back too.
        EXPECT_EQ(world->entityDataList.freeIndices.numberOfItems, freeBefore + 1) << "its entity was destroyed";
        // Gives any destruction left pending a chance to happen, so the object checked afterwards
        // is known to have survived the frame.
        host.Step();
        EXPECT_NE(broken.gameObject(), nullptr);
        EXPECT_TRUE(broken.gameObject()->activeSelf()) << "no link was left to destroy or release it";
        Engine::Destroy(broken.gameObject());
        host.Step();
    }
}

// Registers another object while the binding runs: against the rules, but it must not corrupt anything.
class RegisteringInitializer : public GameObjectEntityInitializer {
public:
    // Adds an entry to the same registry that the running binding is working through.
    void Initialize(Ecs::World&, Entity) override { MakeEntityObject("Newcomer"); }
};

// Starts a binding from inside the setup step of another. The refusal is not caught here, so it
// reaches the outer binding, which treats it as a failure of the object that owns this
// initializer.
class NestingInitializer : public GameObjectEntityInitializer {
public:
    void Initialize(Ecs::World& world, Entity) override { (void)Creation::BindNewGameObjectsToEntities(world); }
};

// A binding works on the entries present when it starts. Newcomer appears halfway through, so it
// must neither be bound with that batch nor be lost when the batch is removed from the registry.
TEST_F(BindingTest, ObjectRegisteredDuringSetupWaitsForTheNextBinding) {
    GameObjectEntity& host1 = MakeEntityObject("Host");
    host1.gameObject()->AddComponent<RegisteringInitializer>();

    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 1);
    ASSERT_EQ(GameObjectEntity::spawnedEntities.size(), 1u);
    GameObjectEntity& newcomer = *Find("Newcomer")->GetComponent<GameObjectEntity>();
    EXPECT_FALSE(newcomer.entity.IsAlive()) << "not set up with the all-zero entity";
    // Host got the first entity of this world, which is record 0. Newcomer's unset entity is all
    // zeros and so points at that same record; setting Newcomer up through it would have
    // overwritten Host's components.
    EXPECT_TRUE(world->entityDataList.Item(0).componentBitSet.IsBitSet(Ecs::ComponentId<TransformComp>()));
    EXPECT_EQ(GetGameObject(host1.entity), host1.gameObject()) << "entity 0 still belongs to the host";

    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 1);
    EXPECT_TRUE(newcomer.entity.IsAlive());
}

// The inner call fails, which makes Nester count as a failed object, so the outer call reports 0
// bound.
TEST_F(BindingTest, BindingFromInsideABindingIsRefused) {
    MakeEntityObject("Nester").gameObject()->AddComponent<NestingInitializer>();
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 0);
    EXPECT_THAT(host.LogLinesContaining("Binding 'Nester'", Engine::LogType::Error),
                ::testing::ElementsAre(HasSubstr("while another one runs")));
    // The running mark must be cleared on the failure path too, or every later binding would be
    // refused.
    EXPECT_FALSE(Creation::IsBinding());
}

// Initializers form a separate pass after the components are stored, so they may read everything
// authored on their object.
TEST_F(BindingTest, InitializersRunAfterTheComponentsAndAreDestroyedAfterUse) {
    struct Seen {
        bool hadValue = false;
        int calls = 0;
    };
    // A class local to a function cannot use the function's automatic variables, so the probe
    // reports through a static. It outlives the test, which is why it is reset before use.
    static Seen seen;
    seen = {};
    class Probe : public GameObjectEntityInitializer {
    public:
        void Initialize(Ecs::World&, Entity entity) override {
            seen.hadValue = entity.HasComponent<ValueComp>() && GetTransform(entity) == transform();
            ++seen.calls;
        }
    };
    GameObjectEntity& goe = MakeEntityObject("Init");
    goe.gameObject()->AddComponent<Probe>();
    // Added after the probe on purpose: hadValue can be true only if the order of attachment does
    // not decide what an initializer sees.
    goe.gameObject()->AddComponent<ValueSerialized>();
    (void)Creation::BindNewGameObjectsToEntities(*world);
    EXPECT_TRUE(seen.hadValue);
    EXPECT_EQ(seen.calls, 1);
    host.Step();
    EXPECT_EQ(goe.gameObject()->GetComponent<GameObjectEntityInitializer>(), nullptr);
}

// An entity constructor must find a finished entity: authored value, transform and link are all in
// place when it is called.
TEST_F(BindingTest, EntityConstructorsRunAfterValuesTransformAndLink) {
    struct Seen {
        int calls = 0;
        int value = 0;
        bool transformStored = false;
        bool linkStored = false;
    };
    // The lambda keeps its own shared reference, so the record stays valid for as long as the
    // callback exists, even beyond this test body.
    auto seen = std::make_shared<Seen>();
    // Runs for entities that have both listed components. Constructed qualifies; Other has a link
    // but no ValueComp, so the call count stays at 1.
    Ecs::EntityConstructorWorldExtensions::C(*world).For<ValueComp, GameObjectEntityComp>(
        [seen](Entity entity, ValueComp& value, GameObjectEntityComp& link) {
            ++seen->calls;
            seen->value = value.value;
            seen->transformStored = GetTransform(entity) != nullptr;
            seen->linkStored = !link.gameObjectEntity.IsNull();
        });

    GameObjectEntity& goe = MakeEntityObject("Constructed");
    goe.gameObject()->AddComponent<ValueSerialized>()->component.value = 42;
    MakeEntityObject("Other");  // no ValueComp: not constructed
    (void)Creation::BindNewGameObjectsToEntities(*world);

    EXPECT_EQ(seen->calls, 1);
    EXPECT_EQ(seen->value, 42);
    EXPECT_TRUE(seen->transformStored);
    EXPECT_TRUE(seen->linkStored);
}

// Binding within a running filter has to store its components at once, so that the caller can use
// the new entity on the next line, yet must not make the filter visit the new rows.
TEST_F(BindingTest, BindingInsideARunningIterationIsImmediateAndNotVisited) {
    const Entity first = Creation::Instantiate(*world, Engine::Resources::Load("Family"));
    ASSERT_TRUE(first.IsAlive());
    int visits = 0;
    // Starts without a world, which the lambda uses as its "not yet made" mark.
    Entity made;
    Ecs::FilterExtensions::Q(*world).Include<TransformComp>().For([&](Entity, TransformComp&) {
        ++visits;
        // Limits the instantiation to the first visit; repeating it on each row would spoil the
        // counts below.
        if (made.HasWorld()) return;
        made = Creation::Instantiate(*world, Engine::Resources::Load("Family"));
        // A failed assertion returns from the lambda only, so the iteration and the checks after
        // it still run.
        ASSERT_TRUE(made.IsAlive());
        EXPECT_EQ(made.GetComponent<ValueComp>().value, 1) << "stored at once, not at playback";
        EXPECT_EQ(GetGameObject(made)->name, "Root");
    });
    // One Family gives three rows, and the three added on the first visit are left out. The second
    // filter then sees 3 + 3 = 6.
    EXPECT_EQ(visits, 3) << "the rows bound during the iteration are not visited";
    int after = 0;
    Ecs::FilterExtensions::Q(*world).Include<TransformComp>().For([&](Entity) { ++after; });
    EXPECT_EQ(after, 6);
}

// BindToEntity works on an object without a GameObjectEntity and binds it in the same call, with
// no separate binding step.
TEST_F(BindingTest, BindToEntityAndUnBind) {
    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    const Entity entity = Creation::BindToEntity(*plain, *world);
    ASSERT_TRUE(entity.IsAlive());
    EXPECT_EQ(GetGameObject(entity), plain);

    // The entity is gone at once, while the GameObjectEntity goes with the next host step. The
    // object itself stays, so the pointer is still usable afterwards.
    Creation::UnBindGameObject(entity);
    EXPECT_FALSE(entity.IsAlive());
    host.Step();
    EXPECT_EQ(plain->GetComponent<GameObjectEntity>(), nullptr) << "only the GameObjectEntity goes";
}

// One call has to bind the whole list however far it has grown. The shared name does no harm,
// since objects are tracked by registry entry and not by name.
TEST_F(BindingTest, MoreObjectsThanTheRegistryCapacity) {
    for (int i = 0; i < 1100; ++i) MakeEntityObject("Many");
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 1100);
    EXPECT_TRUE(GameObjectEntity::spawnedEntities.empty());
}

// Follows the two ways into the registry, waking and Spawn, and checks that together they add an
// object once.
TEST_F(BindingTest, SpawnRegistersOnce) {
    Engine::GameObject* object = Engine::GameObject::Create("Spawned");
    // Deactivated before the component is added, so that the component does not wake, and
    // register, before Spawn is called.
    object->SetActive(false);
    auto* goe = object->AddComponent<GameObjectEntity>();
    goe->Spawn();  // activation wakes it (which registers) and Spawn itself must not register again
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(GameObjectEntity::spawnedEntities.size(), 1u);

    Engine::GameObject* quiet = Engine::GameObject::Create("Quiet");
    quiet->SetActive(false);
    auto* manual = quiet->AddComponent<GameObjectEntity>();
    // With this off, waking does not register the object, so Spawn has to. Spawn also turns the
    // flag on.
    manual->spawnOnAwake = false;
    manual->Spawn();
    EXPECT_TRUE(manual->spawnOnAwake);
    // One entry from each object: goe registered by waking, manual registered through Spawn.
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 2);
    goe->Spawn();  // bound already: a warning, no second entity
    EXPECT_EQ(Creation::BindNewGameObjectsToEntities(*world), 0);
    EXPECT_EQ(host.LogLinesContaining("registered again while bound", Engine::LogType::Warning).size(), 1u);
}

}  // namespace
