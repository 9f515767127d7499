/*
 * Checks how live objects are turned into cheat records and when those records disappear. Tables
 * registered with TAVRO_CHEAT_CLASS, or plain reflection for a full scan, say which members count;
 * CheatManager::Add matches an object with them, and ScannedObjects shows the resulting fields,
 * triggers and methods. The record list is static, so the fixture empties it around each test, and
 * it fills only in editor mode. Records refer to their objects without owning them and are dropped
 * when the shared pointer, world or scene object behind them goes.
 */
#include "cheat/CheatManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/SystemBase.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/SceneComponent.h"
#include "engine/testing/Host.h"

namespace {

using Engine::KeyCode;
using Tavro::Cheat::CheatAttribute;
using Tavro::Cheat::CheatClass;
using Tavro::Cheat::CheatManager;
using Tavro::Cheat::CheatObject;
using Tavro::Cheat::CheatTriggerAttribute;
using Tavro::Cheat::CheatValue;
using Tavro::Cheat::Param;
using ::testing::ElementsAre;

// Stands in for the game's level state: a reflected record without marks.
struct LevelStateRecord {
    bool paused = false;
    int state = 3;
    int nFixedUpdateCall = 0;
    bool gridFallFinished = false;
    bool isFallingStartedThisFrame = false;
    ENGINE_REFLECT(LevelStateRecord, paused, state, nFixedUpdateCall, gridFallFinished, isFallingStartedThisFrame)
};

// Stands in for the game's level-end detection: two marked bool triggers, and a mark on an int that is ignored.
class LevelEndStandInSystem final : public Tavro::Ecs::SystemBase {
public:
    bool triggerLevelComplete = false;
    bool triggerLevelFail = false;
    int notATrigger = 0;
};
// The table accepts a trigger mark on any field type. The bool condition is applied later, when an
// object is scanned, so notATrigger is listed here but yields no trigger.
TAVRO_CHEAT_CLASS(CheatClass<LevelEndStandInSystem>()
                      .Trigger("triggerLevelComplete", &LevelEndStandInSystem::triggerLevelComplete,
                               CheatTriggerAttribute(KeyCode::C))
                      .Trigger("triggerLevelFail", &LevelEndStandInSystem::triggerLevelFail,
                               CheatTriggerAttribute(KeyCode::F))
                      .Trigger("notATrigger", &LevelEndStandInSystem::notATrigger, CheatTriggerAttribute(KeyCode::N)));

// A system without a table.
class PlainSystem final : public Tavro::Ecs::SystemBase {};

// A base with a marked field and a derived class with a marked method with parameters.
struct Spawner {
    // Makes the class polymorphic, so that an object passed as a Spawner can still be matched with
    // the table of its real class.
    virtual ~Spawner() = default;
    int spawned = 0;
};
TAVRO_CHEAT_CLASS(CheatClass<Spawner>().Field("spawned", &Spawner::spawned, CheatAttribute(KeyCode::S)));

struct CubeSpawner final : Spawner {
    int lastCount = 0;
    std::string lastColour;
    void Spawn(int count, const std::string& colour) {
        spawned += count;
        lastCount = count;
        lastColour = colour;
    }
};
// Base joins the members of Spawner to this table. lastCount is listed without a mark, so a normal
// scan leaves it out. Of the two parameters, count defaults to 3, while colour names no default
// and gets an empty string.
TAVRO_CHEAT_CLASS(CheatClass<CubeSpawner>()
                      .Base<Spawner>()
                      .Field("lastCount", &CubeSpawner::lastCount)
                      .Method("Spawn", &CubeSpawner::Spawn, CheatAttribute(KeyCode::LeftShift, KeyCode::X),
                              Param<int>{"count", 3}, Param<std::string>{"colour", std::nullopt}));

// Stands in for a level controller: a scene component with a marked method without parameters.
class LevelControllerStandIn final : public Engine::SceneComponent {
public:
    int loads = 0;
    void LoadGameObjectEntities() { ++loads; }
};
TAVRO_CHEAT_CLASS(CheatClass<LevelControllerStandIn>().Method(
    "LoadGameObjectEntities", &LevelControllerStandIn::LoadGameObjectEntities, CheatAttribute(KeyCode::L)));

// Keeps the order of the record, so the tests can check the order of members as well as their
// presence.
std::vector<std::string> FieldNames(const CheatObject& record) {
    std::vector<std::string> names;
    for (const auto* field : record.trackedFields) names.push_back(field->name);
    return names;
}

class CheatManagerTest : public ::testing::Test {
protected:
    // The reset comes before SetEditor so that it cannot undo the editor mode, without which
    // nothing would be recorded.
    void SetUp() override {
        Engine::Application::ResetForTests();
        Engine::Application::SetEditor(true);
        CheatManager::Init();
    }
    void TearDown() override {
        // Clears records that may refer to objects of the finished test before the next one
        // starts.
        CheatManager::Init();
        Engine::Application::ResetForTests();
    }
};

// Adds objects in three ways, by shared pointer, as a system and with a world, each with the full
// scan switched on. The empty list can therefore come only from the mode and not from missing
// marks.
TEST_F(CheatManagerTest, DeviceModeRecordsNothing) {
    Engine::Application::SetEditor(false);
    Tavro::Ecs::World world(64);
    Tavro::Ecs::SystemManager systems(world);
    CheatManager::Add(std::make_shared<LevelStateRecord>(), true);
    CheatManager::Add(systems.Get<LevelEndStandInSystem>(), true);
    CubeSpawner spawner;
    CheatManager::Add(spawner, world, true);
    EXPECT_TRUE(CheatManager::ScannedObjects().empty());
}

TEST_F(CheatManagerTest, ScanAllListsEveryFieldInDeclarationOrderAndUnmarkedObjectsAreSkipped) {
    auto levelState = std::make_shared<LevelStateRecord>();
    // The record type has no marks, so without the full scan there is nothing to show and no entry
    // is made.
    CheatManager::Add(levelState, false);
    EXPECT_TRUE(CheatManager::ScannedObjects().empty());

    CheatManager::Add(levelState, true);
    CheatManager::Add(levelState, true);  // twice is recorded twice
    const auto& scanned = CheatManager::ScannedObjects();
    ASSERT_EQ(scanned.size(), 2u);
    EXPECT_THAT(FieldNames(scanned[0]),
                ElementsAre("paused", "state", "nFixedUpdateCall", "gridFallFinished", "isFallingStartedThisFrame"));
    EXPECT_TRUE(scanned[0].triggers.empty());
    EXPECT_EQ(scanned[0].trackedObject.Get(), levelState.get());
    // The descriptors reach the live record.
    levelState->nFixedUpdateCall = 7;
    // Index 2 is nFixedUpdateCall. The descriptor computes the address inside the tracked object,
    // so the 7 written after the scan is visible without scanning again.
    EXPECT_EQ(*static_cast<int*>(scanned[0].trackedFields[2]->address(scanned[0].trackedObject.Get())), 7);
}

TEST_F(CheatManagerTest, SystemsAnnouncedByTheManagerGiveTheirBoolTriggersOnly) {
    Tavro::Ecs::World world(64);
    Tavro::Ecs::SystemManager systems(world);
    // Must be subscribed before the first Get, because the manager creates and announces a system
    // there.
    systems.onNewSystem.Subscribe([](Tavro::Ecs::SystemBase& system) { CheatManager::Add(system, false); });
    auto& levelEnd = systems.Get<LevelEndStandInSystem>();
    (void)systems.Get<PlainSystem>();

    const auto& scanned = CheatManager::ScannedObjects();
    // Two systems were announced, but PlainSystem has no table and so leaves no record.
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0].trackedObject.Get(), &levelEnd);
    EXPECT_TRUE(scanned[0].trackedFields.empty());
    // Three members carry a trigger mark; the int one is dropped, which leaves two in table order.
    ASSERT_EQ(scanned[0].triggers.size(), 2u);
    EXPECT_EQ(scanned[0].triggers[0].fieldInfo->name, "triggerLevelComplete");
    EXPECT_THAT(scanned[0].triggers[0].shortCut, ElementsAre(KeyCode::C));
    EXPECT_EQ(scanned[0].triggers[1].fieldInfo->name, "triggerLevelFail");
    EXPECT_THAT(scanned[0].triggers[1].shortCut, ElementsAre(KeyCode::F));
    // A new trigger starts unsent, so scanning alone sets nothing off.
    EXPECT_FALSE(scanned[0].triggers[0].sendTrigger);
}

// Passes a CubeSpawner through a reference to its base. Both the inherited field and the derived
// method must appear, which needs the lookup to go by the object's real class.
TEST_F(CheatManagerTest, MarkedMethodsGetDefaultValuesAndInheritedMembersComeFirst) {
    Tavro::Ecs::World world(64);
    CubeSpawner spawner;
    Spawner& asBase = spawner;
    CheatManager::Add(asBase, world, false);  // found by its dynamic type

    const auto& scanned = CheatManager::ScannedObjects();
    ASSERT_EQ(scanned.size(), 1u);
    const CheatObject& record = scanned[0];
    EXPECT_THAT(FieldNames(record), ElementsAre("spawned"));  // lastCount carries no mark
    ASSERT_EQ(record.trackedMethods.size(), 1u);
    const auto& method = record.trackedMethods[0];
    EXPECT_EQ(method.methodInfo->name, "Spawn");
    EXPECT_THAT(method.shortCut, ElementsAre(KeyCode::LeftShift, KeyCode::X));
    EXPECT_EQ((*method.parameterInfos)[0].name, "count");
    // The values are filled in at scan time, so the method can be invoked without further input.
    EXPECT_THAT(method.parameterValues, ElementsAre(CheatValue(3), CheatValue(std::string())));

    // Calls Spawn with the stored values 3 and "", which raises spawned from 0 to 3. The inherited
    // field of the record reads the same member.
    method.Invoke(record.trackedObject.Get());
    EXPECT_EQ(spawner.spawned, 3);
    EXPECT_EQ(*static_cast<int*>(record.trackedFields[0]->address(record.trackedObject.Get())), 3);
    // The float takes the place of the int parameter. Values are not converted: a mismatch throws,
    // even where C++ itself would turn 1.5 into 1.
    const std::vector<CheatValue> wrongType{CheatValue(1.5f), CheatValue(std::string("Red"))};
    EXPECT_THROW(method.methodInfo->invoke(&spawner, wrongType), std::bad_variant_access);
}

// Mixes a record tied to no world with two that depend on one, so that tearing the world down has
// to remove exactly those two.
TEST_F(CheatManagerTest, RecordsAreDroppedWhenTheirWorldIsTornDown) {
    auto survivor = std::make_shared<LevelStateRecord>();
    CheatManager::Add(survivor, true);
    {
        auto world = std::make_unique<Tavro::Ecs::World>(64);
        auto systems = std::make_unique<Tavro::Ecs::SystemManager>(*world);
        systems->onNewSystem.Subscribe([](Tavro::Ecs::SystemBase& system) { CheatManager::Add(system, false); });
        world->Inject(std::make_shared<LevelStateRecord>());
        CheatManager::Add(world->GetInjection<LevelStateRecord>(), true);
        (void)systems->Get<LevelEndStandInSystem>();
        // The three records are the survivor, the state injected into the world and the system
        // with a table.
        ASSERT_EQ(CheatManager::ScannedObjects().size(), 3u);
        // The system manager was built on the world, so it is released first.
        systems.reset();
        world.reset();
    }
    // Reading a record of a freed object would show under the address sanitizer.
    const auto& scanned = CheatManager::ScannedObjects();
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0].trackedObject.Get(), survivor.get());
    // This is the last owner of the object. Its record vanishes because the manager does not keep
    // the object alive itself.
    survivor.reset();
    EXPECT_TRUE(CheatManager::ScannedObjects().empty());
}

// A scene component is added without a world; its record follows the life of the object it sits
// on.
TEST_F(CheatManagerTest, SceneComponentsAreRecordedUntilTheirObjectIsDestroyed) {
    Engine::Testing::HostOptions options;
    // The host is given the editor mode as well, since recording depends on it.
    options.editor = true;
    Engine::Testing::Host host(options);
    Engine::GameObject* object = Engine::GameObject::Create("Level");
    auto* controller = object->AddComponent<LevelControllerStandIn>();
    CheatManager::Add(*controller, false);

    const auto& scanned = CheatManager::ScannedObjects();
    ASSERT_EQ(scanned.size(), 1u);
    ASSERT_EQ(scanned[0].trackedMethods.size(), 1u);
    EXPECT_THAT(scanned[0].trackedMethods[0].shortCut, ElementsAre(KeyCode::L));
    // A method without parameters stores no values, and Invoke works with the empty list.
    EXPECT_TRUE(scanned[0].trackedMethods[0].parameterValues.empty());
    scanned[0].trackedMethods[0].Invoke(scanned[0].trackedObject.Get());
    EXPECT_EQ(controller->loads, 1);

    // Destroys at once, without waiting for a host step, so the record has to be gone by the next
    // line.
    Engine::DestroyNow(object);
    EXPECT_TRUE(CheatManager::ScannedObjects().empty());
}

}  // namespace
