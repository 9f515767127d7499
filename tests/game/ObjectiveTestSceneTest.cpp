// The objective test scene from the real assets: key 1 flies an icon to the card, key 2 flies a new model there,
// and a colour no card wants makes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "LevelTestAssets.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "game/LevelSettings.h"
#include "game/ObjectiveComponents.h"
#include "game/ObjectiveLevelController.h"

namespace {

using Tavro::Ecs::Entity;

// Loads the scene once per test and lets the intro pass, so each test begins with a red card that
// still wants 5.
class ObjectiveTestSceneTest : public ::testing::Test {
protected:
    // Types are registered before the scene is loaded, as loading has to create the components it
    // names. The load uses a non-fatal check because gtest's fatal ones return, which a
    // constructor does not allow; the tests therefore check `controller` first.
    ObjectiveTestSceneTest() {
        GameTest::RegisterTypes();
        EXPECT_TRUE(host.LoadScene("Scenes/TestObjectives"));
        controller = Engine::FindFirst<Game::ObjectiveLevelController>();
        // The intro: the panel shows for a second, then shrinks into place.
        host.Step(150);
    }

    [[nodiscard]] Tavro::Ecs::World& World() const { return *controller->world; }
    [[nodiscard]] int WantedRed() const { return World().GetInjection<Game::LevelSettings>()->objectives[0].count; }
    // Searches again on each call, so no reference is kept across frames. It picks the card whose
    // only colour is Red and needs that card to be still counting; otherwise the entity stays
    // null.
    [[nodiscard]] Game::ObjectiveCardComp& RedCard() const {
        Entity red = Entity::Null;
        Tavro::Ecs::FilterExtensions::Q(World()).For([&red](Entity entity, Game::ObjectiveCardComp& card) {
            if (card.objectivesTypes.size() == 1 && card.objectivesTypes[0] == "Red") red = entity;
        });
        return red.GetComponent<Game::ObjectiveCardComp>();
    }
    // The live world objects made from the template named `name`.
    [[nodiscard]] int ObjectsNamed(const std::string& name) const {
        int count = 0;
        // The component's transform is tested before use, so an entity without a live object is
        // skipped.
        Tavro::Ecs::FilterExtensions::Q(World()).For([&](Tavro::EcsOrvex::TransformComp& transform) {
            if (transform.transform && transform.transform->gameObject()->name.rfind(name, 0) == 0) ++count;
        });
        return count;
    }
    // The key has to be down while a frame runs for the controller to see it. The release is
    // scripted afterwards, so later frames do not see it held.
    void Press(Engine::KeyCode key) {
        host.Script().KeyDown(key);
        host.Step();
        host.Script().KeyUp(key);
    }

    Engine::Testing::Host host{GameTest::HostOver(CUBEHOOK_ASSETS_DIR)};
    Game::ObjectiveLevelController* controller = nullptr;
};

// Separates the level's count, which is 4 right after the key press, from the card's, which stays
// 5 until the icon arrives.
TEST_F(ObjectiveTestSceneTest, KeyOneFliesAnIconToTheCardAndCountsIt) {
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(WantedRed(), 5);
    Press(Engine::KeyCode::Alpha1);
    EXPECT_EQ(WantedRed(), 4) << "counted at once";
    EXPECT_EQ(RedCard().objectiveCount, 5) << "shown when the icon arrives";
    EXPECT_EQ(Tavro::Ecs::FilterExtensions::Q(World()).Include<Game::Scripts::MovingObjectiveComp>().IsEmpty(), false);
    // Stops on the first frame the card shows 4, so the check that no icon remains also proves
    // that counting and removal happen in the same frame.
    ASSERT_TRUE(host.StepUntil([&] { return RedCard().objectiveCount == 4; }, 2000));
    EXPECT_EQ(RedCard().text->text, "4");
    EXPECT_TRUE(Tavro::Ecs::FilterExtensions::Q(World()).Include<Game::Scripts::MovingObjectiveComp>().IsEmpty());
}

// One key press offers both colours: red is wanted, so one model is made and the count goes from 5
// to 4, while green leaves no object behind.
TEST_F(ObjectiveTestSceneTest, KeyTwoFliesANewModelOfAWantedColourAndNoneOfAnUnwantedOne) {
    ASSERT_NE(controller, nullptr);
    Press(Engine::KeyCode::Alpha2);
    EXPECT_EQ(WantedRed(), 4);
    EXPECT_EQ(ObjectsNamed("Model_Red"), 1);
    EXPECT_EQ(ObjectsNamed("Model_Green"), 0) << "no card wants green";
    ASSERT_TRUE(host.StepUntil([&] { return ObjectsNamed("Model_Red") == 0; }, 2000)) << "destroyed on arrival";
    // Two more frames pass after the model disappears before the card is read.
    host.Step(2);
    EXPECT_EQ(RedCard().objectiveCount, 4);
    EXPECT_EQ(RedCard().text->text, "4");
}

}  // namespace
