// What a blast wave reports to the objectives, in a level scene with the real objective panel.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelTestAssets.h"
#include "bridge/TransformComp.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "game/BlastSystem.h"
#include "game/LevelController.h"
#include "game/LevelSettings.h"
#include "game/ObjectiveSystem.h"
#include "levelbuilder/LevelBuilder.h"
#include "misc/EntityCoroutineExtensions.h"

namespace {

using Json = LevelBuilder::Json;
using Tavro::Ecs::Entity;

// A template's objects with their ids, refs and parents moved up by `base`, as the level builder copies them.
Json Inline(const std::string& name, long long base) {
    // The templates come from the game's own assets, so the test scene holds the same canvas and
    // type data as a built level.
    std::ifstream in(std::string(CUBEHOOK_ASSETS_DIR) + "/Resources/Level/" + name + ".prefab.json");
    std::stringstream text;
    text << in.rdbuf();
    Json objects = Json::parse(text.str());
    for (Json& object : objects) LevelBuilder::ShiftIds(object, base);
    return objects;
}

// A camera, the controller, one objective per count (all wanting `colour`), the level canvas and the type data.
std::string Scene(const std::string& colour, const std::vector<int>& counts) {
    Json objects = Json::array();
    objects.push_back(Json::parse(R"({ "id": 1, "name": "Main Camera", "tag": "MainCamera",
        "transform": { "pos": [0, 0, -10] }, "components": [ { "type": "Camera" } ] })"));
    objects.push_back(Json::parse(R"({ "id": 2, "name": "Level", "components": [ { "type": "LevelController" } ] })"));
    Json list = Json::array();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Ids must not collide within the scene: 1 to 3 are the fixed objects, objectives count up
        // from 10, and the two templates are shifted by 100 and 200.
        const long long id = 10 + static_cast<long long>(i);
        objects.push_back(Json{{"id", id}, {"name", "Objective"}, {"active", false},
                               {"components", Json::array({Json{{"type", "ObjectiveData"},
                                                                {"objectiveSprite", "Resources/Sprites/Objective_" +
                                                                                        colour + ".png"},
                                                                {"matchType", Json::array({colour})}}})}});
        // The entry points to the objective by id and adds its count. The list keeps the order of
        // `counts`, which is why Remaining(i) can be compared with counts[i].
        list.push_back(Json{{"objectiveObject", {{"ref", id}}}, {"count", counts[i]}});
    }
    objects.push_back(Json{{"id", 3}, {"name", "Settings"},
                           {"components", Json::array({Json{{"type", "LevelSettingsMono"},
                                                            {"levelSettings", {{"moveCount", 10}, {"objectives", list}}}}})}});
    for (Json& o : Inline("LevelCanvas", 100)) objects.push_back(o);
    for (Json& o : Inline("ObjectiveTypes", 200)) objects.push_back(o);
    return objects.dump();
}

// Loads a scene written for the test, waits for the objective system, then starts destroy routines
// directly, one per cube. The search for a group is left out, so a test chooses colours and delays
// freely.
class BlastObjectivesTest : public ::testing::Test {
protected:
    void Load(const std::string& colour, const std::vector<int>& counts) {
        assets.WriteScene("Blast", Scene(colour, counts));
        ASSERT_TRUE(host.LoadScene("Blast"));
        controller = Engine::FindFirst<Game::LevelController>();
        ASSERT_NE(controller, nullptr);
        // Waits at most 200 steps for the objective system to accept updates, so that no blast is
        // started before it is ready.
        ASSERT_TRUE(host.StepUntil([this] { return controller->sm->Get<Game::ObjectiveSystem>().canUpdate; }, 200));
    }
    /// A cube of `colour` whose blast routine starts now with `delay`.
    Entity Blast(const std::string& colour, float delay) {
        Engine::GameObject* object = Engine::GameObject::Create("Cube");
        Tavro::EcsOrvex::TransformComp transform;
        // The cube gets a transform and nothing else; its colour reaches the routine as an
        // argument, not through an ItemComp.
        transform.transform = object->transform();
        const Entity cube = controller->world->CreateEntity();
        cube.AddComponent(transform);
        auto& blast = controller->sm->Get<Game::BlastSystem>();
        (void)Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(
            blast, blast.DestroyLaterRoutine(delay, 0.5f, cube, colour));
        return cube;
    }
    // Reads the count left in the settings injected into the world, not the number shown on the
    // panel.
    [[nodiscard]] int Remaining(std::size_t objective) const {
        return controller->world->GetInjection<Game::LevelSettings>()->objectives.at(objective).count;
    }

    // Declared before the host, whose options are made from this object's root.
    GameTest::LevelTestAssets assets;
    Engine::Testing::Host host{GameTest::HostOver(assets.Root())};
    // Found in the loaded scene and not owned here; null until Load has run.
    Game::LevelController* controller = nullptr;
};

TEST_F(BlastObjectivesTest, ACardWantingOneRedCountsOnlyTheFirstRedOfAWave) {
    Load("Red", {1});
    // Delays of 0.3, 0.35 and 0.4 are those of three successive rows. The objective wants one
    // cube, so the count must stop at 0 and not run on to -2.
    for (int row = 0; row < 3; ++row) Blast("Red", 0.3f + 0.05f * static_cast<float>(row));
    host.Step(64);
    EXPECT_EQ(Remaining(0), 0);
}

TEST_F(BlastObjectivesTest, OneCubeCountsForEveryCardWantingItsColour) {
    Load("Red", {2, 3});
    // One cube lowers both counts, 2 to 1 and 3 to 2, so counting must not end at the first
    // objective that matches.
    Blast("Red", 0.3f);
    host.Step(64);
    EXPECT_EQ(Remaining(0), 1);
    EXPECT_EQ(Remaining(1), 2);
}

TEST_F(BlastObjectivesTest, AColourNobodyWantsIsDestroyedUncounted) {
    Load("Red", {2});
    // The handle is kept because the cube must still be destroyed although no objective counts it.
    const Entity green = Blast("Green", 0.3f);
    host.Step(64);
    EXPECT_EQ(Remaining(0), 2);
    // The entity outlives its collection by a good while, so the test runs another 192 steps
    // before it asks whether the cube is gone.
    host.Step(3 * 64);
    EXPECT_FALSE(green.IsAlive());
}

}  // namespace
