/*
 * Builds small level scenes in memory, runs them on a scripted host and checks how objectives are
 * shown, counted down and turned into a win. A test first calls Load, which writes and loads a
 * scene and finds its controller, then FinishIntro, because cards start following their slots and
 * counting is exercised only after the intro. Collect then lowers the level's own count at once,
 * while the card's shown count waits for LandIcons. Frames last 1/64 s, so every delay in the
 * tests is expressed as a number of host steps.
 */
#include "game/ObjectiveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelTestAssets.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMath.h"
#include "game/LevelController.h"
#include "game/LevelSettings.h"
#include "game/LevelState.h"
#include "game/ObjectiveComponents.h"
#include "game/Spring.h"
#include "levelbuilder/LevelBuilder.h"

namespace {

using Engine::Vector3;
using Game::ObjectiveCardComp;
using Game::ObjectiveSystem;
using Json = LevelBuilder::Json;
using Tavro::Ecs::Entity;

// A template's objects with their ids (and the refs and parents inside) moved up by `base`, as the level builder
// copies them into a scene.
Json Inline(const std::string& name, long long base) {
    // Read from the real assets directory, not the temporary root the scene is written to, so
    // these tests follow changes to the shipped templates.
    std::ifstream in(std::string(CUBEHOOK_ASSETS_DIR) + "/Resources/Level/" + name + ".prefab.json");
    std::stringstream text;
    text << in.rdbuf();
    Json objects = Json::parse(text.str());
    for (Json& object : objects) LevelBuilder::ShiftIds(object, base);
    return objects;
}

// Describes one objective of a test level. The first colour also picks the sprite, so the list
// needs at least one entry.
struct Objective {
    std::vector<std::string> colours;
    int count;
};

// A level scene with a camera, the controller, the objectives, the level canvas and the per-colour type data.
std::string LevelScene(const std::vector<Objective>& objectives, bool withObjectiveList = true) {
    // Ids must not collide within the scene: the fixed objects take 1 to 3, objectives start at
    // 10, and the two inlined templates are moved up by 100 and 200. With two objectives the ids
    // are 10 and 11.
    Json objects = Json::array();
    objects.push_back(Json::parse(R"({ "id": 1, "name": "Main Camera", "tag": "MainCamera",
        "transform": { "pos": [0, 0, -10] }, "components": [ { "type": "Camera" } ] })"));
    objects.push_back(Json::parse(R"({ "id": 2, "name": "Level", "components": [ { "type": "LevelController" } ] })"));
    Json list = Json::array();
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        const long long id = 10 + static_cast<long long>(i);
        const Json data{{"type", "ObjectiveData"},
                        {"objectiveSprite", "Resources/Sprites/Objective_" + objectives[i].colours[0] + ".png"},
                        {"matchType", objectives[i].colours}};
        // The objective object is inactive and only carries data; the settings reach it through
        // the id in `objectiveObject`, so the same id has to appear in both places.
        objects.push_back(Json{{"id", id}, {"name", "Objective"}, {"active", false}, {"components", Json::array({data})}});
        list.push_back(Json{{"objectiveObject", {{"ref", id}}}, {"count", objectives[i].count}});
    }
    Json settings = Json{{"moveCount", 10}};
    // Leaving the key out is a different input from an empty array: it exercises settings that
    // have no objective list at all.
    if (withObjectiveList) settings["objectives"] = list;
    const Json mono{{"type", "LevelSettingsMono"}, {"levelSettings", settings}};
    objects.push_back(Json{{"id", 3}, {"name", "Settings"}, {"components", Json::array({mono})}});
    for (Json& o : Inline("LevelCanvas", 100)) objects.push_back(o);
    for (Json& o : Inline("ObjectiveTypes", 200)) objects.push_back(o);
    return objects.dump();
}

// A plain class and not a gtest fixture, so the spring test can construct one with its own number
// of fixed steps per frame.
class ObjectiveFixture {
public:
    explicit ObjectiveFixture(int fixedStepsPerFrame = 1)
        : host(GameTest::HostOver(assets.Root(), 1.0f / 64.0f, fixedStepsPerFrame)) {}

    // Must run before any other helper, since they all go through `controller`. The scene is
    // written first because the host loads it by name from the same asset root. A fatal assertion
    // leaves only this function, and gtest allows one only where the return type is void.
    void Load(const std::vector<Objective>& objectives, bool withObjectiveList = true) {
        assets.WriteScene("Objectives", LevelScene(objectives, withObjectiveList));
        ASSERT_TRUE(host.LoadScene("Objectives"));
        controller = Engine::FindFirst<Game::LevelController>();
        ASSERT_NE(controller, nullptr);
    }
    void FinishIntro() {
        // `canUpdate` turns true when the intro ends. The limit of 200 frames is 3.125 s, so a
        // stuck intro fails here and does not hang.
        ASSERT_TRUE(host.StepUntil([this] { return System().canUpdate; }, 200));
    }

    ObjectiveSystem& System() const { return controller->sm->Get<ObjectiveSystem>(); }
    Tavro::Ecs::World& World() const { return *controller->world; }
    Game::LevelSettings& Settings() const { return *World().GetInjection<Game::LevelSettings>(); }
    Game::LevelState::GameState State() const { return World().GetInjection<Game::LevelState>()->state; }

    // The counting cards, in objective order.
    std::vector<Entity> Cards() const {
        // Each card points at its element of the settings' objectives vector, whose elements lie
        // next to each other, so sorting by address gives list order whatever order the filter
        // visits. Finished cards have lost their component and are left out, so an index here
        // matches the objective's index only while all cards still count.
        std::vector<std::pair<const Game::LevelObjective*, Entity>> found;
        System().Q().For([&](Entity e, ObjectiveCardComp& c) { found.emplace_back(c.levelObjective, e); });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Entity> cards;
        for (const auto& [objective, entity] : found) cards.push_back(entity);
        return cards;
    }
    template <class C>
    int Count() const {
        // The lambda's parameter type selects the entities, so this counts the ones that hold a
        // `C`.
        int n = 0;
        System().Q().For([&](C&) { ++n; });
        return n;
    }
    // Runs frames until no icon flies any more.
    void LandIcons() {
        ASSERT_TRUE(host.StepUntil([this] { return Count<Game::Scripts::MovingObjectiveComp>() == 0; }, 300));
    }
    void Collect(const std::string& type) { System().CollectWithMovingObjective(type, Vector3{0, 0, 0}, 0.001f); }

    // Declared before `host` because members are built in declaration order and the host's
    // initialiser reads `assets.Root()`. Destruction runs the other way, so the assets outlive the
    // host.
    GameTest::LevelTestAssets assets;
    Engine::Testing::Host host;
    Game::LevelController* controller = nullptr;
};

class ObjectiveSystemTest : public ::testing::Test, protected ObjectiveFixture {};

// Follows the panel through both stages: enlarged with a tint behind it, then at normal size with
// the tint gone. Three frames are enough for the cards to exist and far too few for the intro to
// end.
TEST_F(ObjectiveSystemTest, TheIntroShowsOneCardPerObjectiveInListOrder) {
    Load({{{"Red"}, 2}, {{"Blue", "Green"}, 3}});
    host.Step(3);

    // During the intro the panel sits enlarged over the tint and the cards stand still.
    Engine::RectTransform* parent = nullptr;
    System().Q().For([&](Game::ObjectiveUIComp& ui) { parent = ui.objectiveParent.Get(); });
    ASSERT_NE(parent, nullptr);
    EXPECT_FLOAT_EQ(parent->localScale.x, 1.5f);
    EXPECT_FALSE(System().canUpdate);
    std::vector<Engine::Image*> images = Engine::FindAll<Engine::Image>();
    // Matches the start of the name, so a suffix added to the object's name does not hide it.
    const auto tint = std::find_if(images.begin(), images.end(), [](Engine::Image* i) {
        return i->gameObject()->name.rfind("ObjectiveTint", 0) == 0;
    });
    ASSERT_NE(tint, images.end());
    EXPECT_FLOAT_EQ((*tint)->color.a, 0.7f);

    const std::vector<Entity> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // Copied out of the component so the slots can be compared after the filter has finished.
    const std::vector<Engine::Ref<Engine::RectTransform>> slots = [&] {
        std::vector<Engine::Ref<Engine::RectTransform>> s;
        System().Q().For([&](Game::ObjectiveUIComp& ui) { s = ui.cardReferences; });
        return s;
    }();
    ASSERT_EQ(slots.size(), 2u);
    const std::vector<std::string> shown = {"2", "3"};
    const std::vector<std::vector<std::string>> types = {{"Red"}, {"Blue", "Green"}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ObjectiveCardComp& card = cards[i].GetComponent<ObjectiveCardComp>();
        // Compares addresses: the card has to share the settings' objective, not hold a copy, or a
        // collect would change one and not the other.
        EXPECT_EQ(card.levelObjective, &Settings().objectives[i]);
        EXPECT_EQ(card.followedTransform, slots[i]);
        EXPECT_NEAR(card.rectTransform->position().x, slots[i]->position().x, 1e-4f);  // placed on its slot
        EXPECT_EQ(card.text->text, shown[i]);
        EXPECT_EQ(card.objectivesTypes, types[i]);
        EXPECT_FALSE(card.checkMark->activeSelf());
        EXPECT_EQ(card.image->sprite, "Resources/Sprites/Objective_" + types[i][0] + ".png");
    }

    // Then the panel shrinks back into place, the tint goes and the cards follow their slots.
    FinishIntro();
    EXPECT_FLOAT_EQ(parent->localScale.x, 1.0f);
    // The sync comes before the anchored position is read; the world-side scale above needs none.
    Engine::RectMath::Sync(*parent);
    EXPECT_NEAR(parent->anchoredPosition.y, -40.0f, 1e-3f);
    images = Engine::FindAll<Engine::Image>();
    // Counts only tints nobody has asked to destroy, because a tint already marked for destruction
    // may still be found.
    EXPECT_EQ(std::count_if(images.begin(), images.end(),
                            [](Engine::Image* i) { return i->gameObject()->name.rfind("ObjectiveTint", 0) == 0 &&
                                                          !i->gameObject()->IsDestroyRequested(); }),
              0);
}

// Having no cards is not a win by itself: without an objective that finished, there is no win
// marker to act on. Compare the objective with a count of zero, which does complete the level.
TEST_F(ObjectiveSystemTest, ALevelWithoutObjectiveListShowsAnEmptyPanel) {
    Load({}, false);
    FinishIntro();
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(System().CanCollect("Red"));
    EXPECT_FALSE(System().IsGoalReached());
}

// Keeps the two counts apart. Red starts at 2: the settings drop to 1 inside the call, while the
// card stays at 2 until its icon lands. Lowering the settings early lets later collects see what
// is still wanted while icons are in flight.
TEST_F(ObjectiveSystemTest, ACollectLowersTheObjectiveAtOnceAndTheShownCountOnArrival) {
    Load({{{"Red"}, 2}, {{"Blue"}, 3}});
    FinishIntro();
    const std::vector<Entity> cards = Cards();

    Collect("Red");
    Collect("Green");  // no card wants it
    EXPECT_EQ(Settings().objectives[0].count, 1);
    EXPECT_EQ(Settings().objectives[1].count, 3);
    // Green made no icon, so the single one belongs to Red.
    EXPECT_EQ(Count<Game::Scripts::MovingObjectiveComp>(), 1);
    EXPECT_EQ(cards[0].GetComponent<ObjectiveCardComp>().text->text, "2");

    host.Step();
    EXPECT_EQ(cards[0].GetComponent<ObjectiveCardComp>().objectiveCount, 2);  // still flying
    LandIcons();
    const ObjectiveCardComp& red = cards[0].GetComponent<ObjectiveCardComp>();
    EXPECT_EQ(red.objectiveCount, 1);
    EXPECT_EQ(red.text->text, "1");
    EXPECT_EQ(cards[1].GetComponent<ObjectiveCardComp>().text->text, "3");
}

// One collect serves every matching card, not just the first: both counts go from 2 to 1 and each
// card gets its own icon.
TEST_F(ObjectiveSystemTest, TwoCardsWantingRedAreBothCountedByOneCube) {
    Load({{{"Red"}, 2}, {{"Red", "Blue"}, 2}});
    FinishIntro();
    Collect("Red");
    EXPECT_EQ(Settings().objectives[0].count, 1);
    EXPECT_EQ(Settings().objectives[1].count, 1);
    EXPECT_EQ(Count<Game::Scripts::MovingObjectiveComp>(), 2);
    LandIcons();
    for (const Entity card : Cards()) EXPECT_EQ(card.GetComponent<ObjectiveCardComp>().text->text, "1");
}

// The second collect arrives while the first icon is still flying. The settings count is already
// 0, so it is refused: the count stays at 0 instead of going to -1, and no second icon appears.
TEST_F(ObjectiveSystemTest, ACardWantingOneRedCountsOnlyTheFirst) {
    Load({{{"Red"}, 1}, {{"Blue"}, 1}});
    FinishIntro();
    // Taken before collecting, because Cards() no longer lists the entity once its card component
    // is removed.
    const Entity red = Cards()[0];
    Collect("Red");
    EXPECT_FALSE(System().CanCollect("Red"));
    Collect("Red");
    EXPECT_EQ(Settings().objectives[0].count, 0);
    EXPECT_EQ(Count<Game::Scripts::MovingObjectiveComp>(), 1);
    EXPECT_EQ(red.GetComponent<ObjectiveCardComp>().text->text, "1");  // until the icon lands
    LandIcons();
    EXPECT_FALSE(red.HasComponent<ObjectiveCardComp>());
}

// Here the cube itself makes the flight, so its entity must stay alive until arrival and the
// settings count must already be lowered at the call.
TEST_F(ObjectiveSystemTest, ACollectedWorldObjectFliesToItsCardAndIsDestroyed) {
    Load({{{"Red"}, 2}});
    FinishIntro();
    const Entity card = Cards()[0];
    Engine::GameObject* cube = Engine::GameObject::Create("Cube");
    cube->transform()->SetPosition({1, -2, 0});
    // The cube becomes an entity of the level's own world, where the objective system can move and
    // destroy it.
    const Entity entity = Tavro::EcsOrvex::GameObjectEntityCreation::BindToEntity(*cube, World());

    System().CollectEntity("Red", entity, 20.0f);
    EXPECT_EQ(Settings().objectives[0].count, 1);
    ASSERT_TRUE(host.StepUntil([&] { return !entity.IsAlive(); }, 200));
    EXPECT_EQ(card.GetComponent<ObjectiveCardComp>().text->text, "1");
}

// Reaching zero pops the check mark; the win marker 0.5 s later wins only when no card counts any more.
TEST_F(ObjectiveSystemTest, TheLastCardReachingZeroWinsTheLevel) {
    Load({{{"Red"}, 1}, {{"Blue"}, 1}});
    FinishIntro();
    const std::vector<Entity> cards = Cards();
    // The mark, the text and the resting scale are saved now, since the component that leads to
    // them is gone once the card is done.
    const Engine::Ref<Engine::GameObject> redMark = cards[0].GetComponent<ObjectiveCardComp>().checkMark;
    const Engine::Ref<Engine::Text> redText = cards[0].GetComponent<ObjectiveCardComp>().text;
    const Vector3 restScale = redMark->transform()->localScale;

    Collect("Red");
    LandIcons();
    EXPECT_FALSE(cards[0].HasComponent<ObjectiveCardComp>());
    EXPECT_TRUE(redMark->activeSelf());
    EXPECT_FALSE(redText->gameObject()->activeSelf());
    EXPECT_LT(redMark->transform()->localScale.x, restScale.x * 1.2f);  // the pop has begun
    EXPECT_FALSE(System().IsGoalReached());                               // no marker yet

    // 40 frames of 1/64 s are 0.625 s, enough for the pop to end and the marker to be examined.
    host.Step(40);  // past the 0.5 s pop
    // The level-end detection asks every frame: the marker is used up while Blue still counts.
    EXPECT_EQ(Count<Game::CheckLevelWinComp>(), 0);
    EXPECT_NE(State(), Game::LevelState::GameState::LevelComplete);
    EXPECT_FLOAT_EQ(redMark->transform()->localScale.x, restScale.x);

    // With Red already finished, Blue going from 1 to 0 leaves no counting card, so this second
    // marker completes the level.
    Collect("Blue");
    LandIcons();
    host.Step(40);
    EXPECT_EQ(State(), Game::LevelState::GameState::LevelComplete);
}

// A count of 0 never gets a collect to trigger its finish, so creation has to do it; otherwise the
// level could not be won. The 40 frames cover the same 0.5 s wait as for a card that counts down.
TEST_F(ObjectiveSystemTest, AnObjectiveWithNothingToCountIsDoneAtCreation) {
    Load({{{"Red"}, 0}});
    FinishIntro();
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(System().CanCollect("Red"));
    host.Step(40);
    EXPECT_EQ(State(), Game::LevelState::GameState::LevelComplete);
}

// The card springs step once per fixed step counted in the frame; each count needs its own host.
class ObjectiveSpringStepTest : public ::testing::TestWithParam<int> {};

// Compares the system with a reference spring stepped by hand. With 0 fixed steps the card must
// stay 50 units off its slot; with 3 it must take three small steps in one frame, not one large
// one.
TEST_P(ObjectiveSpringStepTest, CardsStepTheirSpringOncePerFixedStep) {
    ObjectiveFixture level(GetParam());
    level.Load({{{"Red"}, 2}});
    level.FinishIntro();
    const Entity card = level.Cards()[0];
    ObjectiveCardComp& c = card.GetComponent<ObjectiveCardComp>();
    c.spring.position.x -= 50.0f;  // knocked off its slot
    // A copy, so stepping the reference does not touch the card's spring. The target is read
    // before the frame as well, which relies on the slot standing still after the intro.
    Game::Spring expected = c.spring;
    const Vector3 target = c.followedTransform->position();
    for (int i = 0; i < GetParam(); ++i)
        Game::Spring::UpdateSpring(expected, target, Vector3::zero, 9.0f, 0.5f, Engine::Time::FixedDelta());

    level.host.Step();
    // Fetched again after the frame in place of the earlier reference, so the check reads the
    // component as it is now.
    const ObjectiveCardComp& after = card.GetComponent<ObjectiveCardComp>();
    EXPECT_NEAR(after.spring.position.x, expected.position.x, 1e-3f);
    EXPECT_NEAR(after.spring.velocity.x, expected.velocity.x, 1e-3f);
    EXPECT_NEAR(after.rectTransform->position().x, expected.position.x, 1e-3f);
}

// Zero also shows that the intro finishes without any fixed steps, since FinishIntro runs for each
// value.
INSTANTIATE_TEST_SUITE_P(FixedSteps, ObjectiveSpringStepTest, ::testing::Values(0, 1, 3));

}  // namespace
