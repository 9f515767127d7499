/*
 * Checks the path from a level description to a playable scene at three depths. Small JSON levels
 * are parsed and validated with one rule broken at a time; the same small level is built and its
 * scene JSON inspected; and the authored levels in the assets folder are loaded in a test host,
 * where the world their controller binds is compared cell by cell with the description. The scene
 * tests pair a Level_ scene with the .level.json file of the same number, so the two have to
 * agree.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "ecs/FilterExtensions.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "game/GameGridComp.h"
#include "game/GameSettings.h"
#include "game/HookComp.h"
#include "game/HookProjectionComp.h"
#include "game/ItemComp.h"
#include "game/LevelController.h"
#include "game/LevelSettings.h"
#include "game/ObjectiveComponents.h"
#include "game/ObjectiveSystem.h"
#include "game/PrefabReferences.h"
#include "game/grid/GridComp.h"
#include "levelbuilder/LevelBuilder.h"
#include "levelbuilder/LevelValidator.h"

using LevelBuilder::Json;
using LevelBuilder::LevelDescription;
using Tavro::Ecs::Entity;
using Tavro::Ecs::FilterExtensions::Q;

namespace {

const std::string kAssets = CUBEHOOK_ASSETS_DIR;

const LevelBuilder::Palette& ThePalette() {
    static const LevelBuilder::Palette palette = LevelBuilder::Palette::Load(kAssets + "/levels/palette.json");
    return palette;
}

// 3 x 7, window rows E = 1 .. M = 4 (scans 0 .. 6); the top rows beyond M are closed by the finish line.
Json SmallLevel() {
    return Json::parse(R"({
        "width": 3, "height": 7,
        "board": ["###", "RRB", "RBB", "...", "...", "...", "..."],
        "followRow": 0, "emptyHeightCount": 1, "maxHeightCount": 4, "moveCount": 5,
        "objectives": [ { "colours": ["Red"], "count": 3 }, { "colours": ["Blue", "Red"], "count": 6 } ]
    })");
}

// Goes through text, as a level on disk would: the edited JSON is dumped, parsed again and
// validated. An edit that Parse rejects would therefore throw here instead of returning an error
// list.
std::vector<std::string> Errors(const Json& level) {
    return LevelBuilder::Validate(LevelDescription::Parse(level.dump(), "small.level.json"), ThePalette());
}

TEST(LevelValidatorTest, AWellFormedLevelPasses) { EXPECT_TRUE(Errors(SmallLevel()).empty()); }

// One way to break SmallLevel. The edit is a plain function pointer, so its lambdas cannot
// capture; rule is the text expected between the file name and the next colon.
struct BrokenCase {
    const char* what;
    void (*edit)(Json&);
    const char* rule;
};

TEST(LevelValidatorTest, EachBrokenRuleIsReportedWithTheFileAndTheRule) {
    // The window scan reaches one row below E and two rows past M, so E = 0 needs row -1 and M = 5
    // needs row 7 of rows 0 to 6. Cubes pack towards the high rows: with board[2] = ".BB" and
    // board[3] = "R.." the cube at (0, 3) has a hole at (0, 4). A gap cell does not hide the hole
    // behind it at (0, 5). Row 5 lies beyond M but is allowed while row 6 closes its column. The
    // reds number three, so an objective of 4 is too many.
    const BrokenCase cases[] = {
        {"a cube above a hole", [](Json& l) { l["board"][2] = ".BB"; l["board"][3] = "R.."; }, "board not settled"},
        {"a hole behind a gap cell",
         [](Json& l) { l["board"][1] = ".RB"; l["board"][2] = "~BB"; l["board"][3] = "R.."; }, "board not settled"},
        {"window past the far end", [](Json& l) { l["maxHeightCount"] = 5; }, "play window leaves the grid"},
        {"window before row 0", [](Json& l) { l["emptyHeightCount"] = 0; }, "play window leaves the grid"},
        {"cubes past M, open column", [](Json& l) { l["board"][0] = "R#B"; }, "cubes beyond the far row"},
        {"objective of 0", [](Json& l) { l["objectives"][0]["count"] = 0; }, "objective count"},
        {"objective above the cubes", [](Json& l) { l["objectives"][0]["count"] = 4; }, "objective count"},
        {"negative moves", [](Json& l) { l["moveCount"] = -1; }, "negative moveCount"},
        {"unknown letter", [](Json& l) { l["board"][6] = "X.."; }, "unknown colour"},
        {"lower-case colour name", [](Json& l) { l["objectives"][0]["colours"][0] = "red"; }, "unknown colour"},
        {"short row", [](Json& l) { l["board"][4] = ".."; }, "board shape"},
        {"misspelt setting", [](Json& l) { l["gameSettings"] = {{"hookSpeed", 18}}; }, "game setting"},
        {"easing past the last", [](Json& l) { l["gameSettings"] = {{"goingUpEasing", 23}}; }, "game setting"},
        {"standing hook", [](Json& l) { l["gameSettings"] = {{"inputSpeed", 0}}; }, "game setting"},
    };
    for (const BrokenCase& c : cases) {
        Json level = SmallLevel();
        c.edit(level);
        const std::vector<std::string> errors = Errors(level);
        ASSERT_FALSE(errors.empty()) << c.what;
        // Compares just the first error, and only its start: one edit can upset several rules, but
        // the rule it aims at has to be reported first.
        EXPECT_EQ(errors[0].rfind(std::string("small.level.json: ") + c.rule + ": ", 0), 0u)
            << c.what << ": " << errors[0];
    }
}

TEST(LevelValidatorTest, UnreadableDescriptionsNameTheFileAndTheField) {
    Json missing = SmallLevel();
    missing.erase("moveCount");
    Json wrongType = SmallLevel();
    wrongType["board"][1] = 7;
    const std::pair<Json, std::string> cases[] = {
        {missing, "f.level.json, field 'moveCount': missing"},
        {wrongType, "f.level.json, field 'board[1]': expected a string"},
    };
    for (const auto& [level, message] : cases) {
        try {
            (void)LevelDescription::Parse(level.dump(), "f.level.json");
            ADD_FAILURE() << message;
        } catch (const LevelBuilder::LevelError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // Text cut off in the middle is not JSON at all; it must still surface as a LevelError and not
    // as the JSON library's own exception.
    EXPECT_THROW((void)LevelDescription::Parse("{ \"width\": ", "f.level.json"), LevelBuilder::LevelError);
}

TEST(LevelBuilderTest, CubesSitAtCellCentresAndTemplateReferencesStayInsideTheirCopy) {
    const LevelBuilder::SceneBuilder builder(kAssets, ThePalette());
    Json small = SmallLevel();
    small["gameSettings"] = {{"inputSpeed", 12}};
    const Json scene = builder.Build(LevelDescription::Parse(small.dump(), "small.level.json"));

    // The controller comes first and carries the description's rules beside the template's own settings.
    const Json& controller = scene["objects"][0];
    ASSERT_EQ(controller["name"], "LevelController");
    std::map<std::string, const Json*> components;
    for (const Json& c : controller["components"]) components[c["type"]] = &c;
    // Checked before the lookup below, since operator[] on a missing type would insert a null
    // pointer and the comparison would dereference it.
    ASSERT_EQ(components.count("LevelController"), 1u);
    // The controller's template refers to its own object here, and in the built scene that
    // reference must carry the id the controller has there.
    EXPECT_EQ((*components["LevelController"])["prefabReferences"]["ref"], controller["id"]);
    EXPECT_EQ((*components["LevelSettingsMono"])["levelSettings"]["moveCount"], 5);
    // Exactly the one key given: settings the level leaves out are not written, so the game's
    // defaults stay in force for them.
    EXPECT_EQ((*components["GameSettingsMono"])["gameSettings"], Json({{"inputSpeed", 12}}));

    std::map<long long, const Json*> byId;
    for (const Json& o : scene["objects"]) {
        // References go by id, so two objects with one id would make them ambiguous; emplace
        // returns false for the second.
        EXPECT_TRUE(byId.emplace(o["id"].get<long long>(), &o).second) << "duplicate id " << o["id"];
    }
    int cubes = 0;
    for (const Json& o : scene["objects"]) {
        const std::string name = o["name"];
        if (name == "Cube Red (0, 5)") {
            // Column 0 of three sits one unit left of x = 0, and row 5 at y = 5.
            EXPECT_EQ(o["transform"]["pos"], Json::array({-1.0, 5.0, 0.0}));
        }
        if (name.rfind("Cube ", 0) == 0) ++cubes;
        if (name == "Hook") {
            const Json& hook = o["components"][1];
            ASSERT_EQ(hook["type"], "HookSerialized");
            EXPECT_EQ(hook["component"]["trailRenderer"]["ref"], o["id"]);
        }
    }
    EXPECT_EQ(cubes, 6);
}

// Fixture over the real assets folder. The host is built as a member, before the constructor body
// registers the types; scenes are loaded later, in the tests, when both are in place.
class LevelSceneTest : public ::testing::Test {
protected:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = kAssets;
        return options;
    }

    LevelSceneTest() { GameTest::RegisterTypes(); }

    Engine::Testing::Host host{Options()};
};

TEST_F(LevelSceneTest, BuiltLevelsLoadAndTheirControllerBindsThemCubeByCube) {
    std::vector<std::string> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/levels")) {
        const std::string name = entry.path().filename().string();
        // Keeps the part before the first dot, so 01.level.json gives "01"; other files in the
        // folder, such as palette.json, are skipped.
        if (name.ends_with(".level.json")) numbers.push_back(name.substr(0, name.find('.')));
    }
    // With no levels found, the loop below would pass without checking anything.
    ASSERT_FALSE(numbers.empty());
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        const LevelDescription level = LevelDescription::Load(kAssets + "/levels/" + number + ".level.json");
        // The same host loads one level after another, so older log lines are dropped and an error
        // counts against the level that caused it.
        host.ClearLog();
        ASSERT_TRUE(host.LoadScene("Scenes/Level_" + number));
        EXPECT_TRUE(host.LogLinesContaining("", Engine::LogType::Error).empty());
        ASSERT_EQ(Engine::FindAll<Game::LevelController>().size(), 1u);
        Game::LevelController& controller = *Engine::FindFirst<Game::LevelController>();
        ASSERT_NE(controller.world, nullptr);
        Tavro::Ecs::World* world = controller.world.get();

        // The controller's settings carry the description's rules; the templates it hands out resolve.
        EXPECT_EQ(world->GetInjection<Game::LevelSettings>()->moveCount, level.moveCount);
        // Falls back to the default of a fresh GameSettings when the description does not set
        // inputSpeed.
        EXPECT_EQ(world->GetInjection<Game::GameSettings>()->inputSpeed,
                  level.gameSettings.value("inputSpeed", Game::GameSettings{}.inputSpeed));
        const auto prefabs = world->GetInjection<Game::PrefabReferences>();
        ASSERT_NE(prefabs, nullptr);
        EXPECT_EQ(prefabs.get(), controller.prefabReferences.Get());
        // Walks the palette, so a colour added there without a matching projection template fails
        // here; the template's own itemType must agree with the key it is filed under.
        for (const auto& colour : ThePalette().colours) {
            const auto ghost = prefabs->itemProjectionPrefabsDict.find(colour.name);
            ASSERT_NE(ghost, prefabs->itemProjectionPrefabsDict.end()) << colour.name;
            EXPECT_EQ(ghost->second->GetComponent<Game::ItemProjectionSerialized>()->component.itemType, colour.name);
        }
        EXPECT_NE(prefabs->arrowShootAudioPrefab.Get(), nullptr);
        EXPECT_NE(prefabs->arrowWithCubeBackAudioPrefab.Get(), nullptr);
        EXPECT_NE(prefabs->cubeDropAudioPrefab.Get(), nullptr);

        Entity gridEntity;
        auto handle = Q(*world).Singleton<Tavro::Grid::GridComp, Game::GameGridComp>(gridEntity);
        ASSERT_TRUE(gridEntity.IsAlive());
        const Tavro::Grid::GridComp grid = handle.ref1();
        const Game::GameGridComp window = handle.ref2();
        EXPECT_EQ(grid.gridEntity, gridEntity);
        EXPECT_EQ(grid.Description().size, (Engine::Vector2Int{level.width, level.height}));
        EXPECT_EQ(window.EntryRow(), level.EntryRow());
        EXPECT_EQ(window.FarRow(), level.FarRow());

        std::map<std::pair<int, int>, std::string> cubes;
        Q(*world).For([&](Game::ItemComp& item, Tavro::EcsOrvex::TransformComp& t) {
            const Engine::Vector3 at = t.transform->position();
            const Engine::Vector2Int cell = grid.WorldPosToGridPos(at);
            EXPECT_EQ(grid.GridPosToWorldPos(cell), at);  // exactly at the centre
            // emplace fails when two cubes share a cell, which comparing the finished maps could
            // hide.
            EXPECT_TRUE(cubes.emplace(std::pair{cell.x, cell.y}, item.itemType).second);
            EXPECT_EQ(t.transform->gameObject()->layer, Engine::Layers::IndexOf("Cube"));
        });
        std::map<std::pair<int, int>, std::string> expected;
        int finishLines = 0;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) {
                // FindLetter returns null for letters that are no colour, so empty, gap and
                // finish-line cells leave no entry, and a stray cube there makes the maps differ.
                if (const auto* colour = ThePalette().FindLetter(level.At(x, y))) expected[{x, y}] = colour->name;
                if (level.At(x, y) == LevelDescription::FinishLine) ++finishLines;
            }
        EXPECT_EQ(cubes, expected);

        int boundFinishLines = 0;
        for (auto* goe : Engine::FindAll<Tavro::EcsOrvex::GameObjectEntity>()) {
            const std::string& name = goe->gameObject()->name;
            if (name.rfind("FinishLine (", 0) != 0) continue;
            ASSERT_TRUE(goe->entity.IsAlive()) << name;
            const Engine::Vector2Int cell = grid.WorldPosToGridPos(goe->gameObject()->transform()->position());
            EXPECT_EQ(level.At(cell.x, cell.y), LevelDescription::FinishLine) << name;
            ++boundFinishLines;
        }
        EXPECT_EQ(boundFinishLines, finishLines);

        // The slide-in has already moved the follow target; its row was taken from where the scene put it.
        EXPECT_FALSE(Q(*world).Include<Game::HookInputFollowComp>().IsEmpty());
        EXPECT_EQ(window.indexDown, level.followRow);
        EXPECT_FALSE(Q(*world).Include<Game::HookComp>().IsEmpty());
    }
}

// Each description objective becomes a card once the panel's intro has played, and a blasted cube of its first
// colour flies to it.
TEST_F(LevelSceneTest, BuiltLevelsShowOneObjectiveCardPerDescriptionObjective) {
    for (const std::string number : {"01", "03"}) {
        SCOPED_TRACE(number);
        const LevelDescription level = LevelDescription::Load(kAssets + "/levels/" + number + ".level.json");
        ASSERT_TRUE(host.LoadScene("Scenes/Level_" + number));
        Game::LevelController& controller = *Engine::FindFirst<Game::LevelController>();
        auto& objectives = controller.sm->Get<Game::ObjectiveSystem>();
        // Cards exist only after the intro, so the test steps frames, at most 200, until the
        // objective system opens for updates.
        ASSERT_TRUE(host.StepUntil([&] { return objectives.canUpdate; }, 200));

        // Keyed by the address of the objective inside the world's LevelSettings; the cards hold
        // that pointer, so the objectives vector must not reallocate while they live.
        std::map<const Game::LevelObjective*, std::vector<std::string>> cards;
        Q(*controller.world).For([&](Game::ObjectiveCardComp& card) {
            cards[card.levelObjective] = card.objectivesTypes;
        });
        auto& settings = *controller.world->GetInjection<Game::LevelSettings>();
        // Sizes first: operator[] below would quietly add an entry for an objective without a
        // card.
        ASSERT_EQ(cards.size(), level.objectives.size());
        for (std::size_t i = 0; i < level.objectives.size(); ++i) {
            EXPECT_EQ(cards[&settings.objectives[i]], level.objectives[i].colours);
            EXPECT_EQ(settings.objectives[i].count, level.objectives[i].count);
        }

        const std::string colour = level.objectives[0].colours[0];
        objectives.CollectWithMovingObjective(colour, {0, 3, 0}, 0.001f);
        // The count drops at once, while the flying icon is still under way in the world.
        EXPECT_EQ(settings.objectives[0].count, level.objectives[0].count - 1);
        EXPECT_FALSE(Q(*controller.world).Include<Game::Scripts::MovingObjectiveComp>().IsEmpty());
    }
}

}  // namespace
