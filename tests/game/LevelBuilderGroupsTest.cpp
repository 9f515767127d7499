// Rigid groups and falling cubes in built levels.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelbuilder/LevelBuilder.h"
#include "levelbuilder/LevelDescription.h"
#include "levelbuilder/LevelValidator.h"

using LevelBuilder::Json;
using LevelBuilder::LevelDescription;

namespace {

const std::string kAssets = CUBEHOOK_ASSETS_DIR;

const LevelBuilder::Palette& ThePalette() {
    static const LevelBuilder::Palette palette = LevelBuilder::Palette::Load(kAssets + "/levels/palette.json");
    return palette;
}

// The board lists the top row first, so board[1] is row 5 and board[2] is row 4. The group names
// the three red cubes: (0, 5) and (1, 5) from "RRB", (0, 4) from "RBB".
Json GroupLevel() {
    return Json::parse(R"({
        "width": 3, "height": 7,
        "board": ["###", "RRB", "RBB", "...", "...", "...", "..."],
        "followRow": 0, "emptyHeightCount": 1, "maxHeightCount": 4, "moveCount": 5, "fallSpeed": 12.5,
        "objectives": [ { "colours": ["Red"], "count": 3 } ],
        "groups": [ [[0, 5], [1, 5], [0, 4]] ]
    })");
}

TEST(LevelBuilderGroupsTest, EachMemberLinksTheOtherMembersAndCubesFallAtTheLevelsSpeed) {
    const LevelBuilder::SceneBuilder builder(kAssets, ThePalette());
    const Json scene = builder.Build(LevelDescription::Parse(GroupLevel().dump(), "g.level.json"));
    std::map<std::string, long long> idOf;
    // Links are stored as ids, which the builder hands out; this map turns them back into the
    // names the expectations use.
    for (const Json& o : scene["objects"]) idOf[o["name"]] = o["id"];

    // The lists compare in order: a cube's links follow the group's own order with the cube itself
    // left out.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Cube Red (0, 5)", {"Cube Red (1, 5)", "Cube Red (0, 4)"}},
        {"Cube Red (1, 5)", {"Cube Red (0, 5)", "Cube Red (0, 4)"}},
        {"Cube Red (0, 4)", {"Cube Red (0, 5)", "Cube Red (1, 5)"}},
    };
    int cubes = 0;
    for (const Json& o : scene["objects"]) {
        const std::string name = o["name"];
        if (name.rfind("Cube ", 0) != 0) continue;
        ++cubes;
        std::vector<std::string> links;
        bool falls = false;
        for (const Json& c : o["components"]) {
            if (c["type"] == "GridFallSerialized") {
                falls = true;
                EXPECT_EQ(c["component"]["speed"], 12.5) << name;
            }
            if (c["type"] != "GridFallConnectionSerialized") continue;
            for (const Json& link : c["connectedGameObjectEntitiesEntities"]) {
                EXPECT_EQ(link["component"], "GameObjectEntity");
                for (const auto& [other, id] : idOf)
                    if (id == link["ref"].get<long long>()) links.push_back(other);
            }
        }
        EXPECT_TRUE(falls) << name;
        const auto it = expected.find(name);
        // The three blue cubes are in no group and must come out with no links; a missing
        // connection component and an empty one both pass.
        EXPECT_EQ(links, it == expected.end() ? std::vector<std::string>{} : it->second) << name;
    }
    // Keeps the loop from passing on no cubes at all: rows 5 and 4 hold three each.
    EXPECT_EQ(cubes, 6);
}

TEST(LevelBuilderGroupsTest, GroupsMustNameTwoOrMoreDistinctCubes) {
    // Row 3 is all dots and row 6 all finish line, so (0, 3) and (0, 6) are cells without a cube.
    // (0, 5) is a valid member in each case, which leaves the other entry, or its absence, as the
    // error.
    const std::pair<const char*, const char*> cases[] = {
        {"one member", R"([[[0, 5]]])"},
        {"an empty cell", R"([[[0, 5], [0, 3]]])"},
        {"a finish line", R"([[[0, 5], [0, 6]]])"},
        {"a cell twice", R"([[[0, 5], [0, 5]]])"},
    };
    for (const auto& [what, groups] : cases) {
        Json level = GroupLevel();
        level["groups"] = Json::parse(groups);
        const auto errors =
            LevelBuilder::Validate(LevelDescription::Parse(level.dump(), "g.level.json"), ThePalette());
        ASSERT_FALSE(errors.empty()) << what;
        EXPECT_EQ(errors[0].rfind("g.level.json: rigid group: ", 0), 0u) << what << ": " << errors[0];
    }
    // A member that is not a pair of coordinates is a matter of form, so Parse throws before
    // Validate gets a description.
    EXPECT_THROW((void)LevelDescription::Parse(R"({"width": 1, "height": 1, "board": ["R"], "followRow": 0,
        "emptyHeightCount": 0, "maxHeightCount": 0, "moveCount": 1, "objectives": [], "groups": [[5]]})", "g"),
                 LevelBuilder::LevelError);
}

}  // namespace
