// The ghost templates of a level indexed by colour, and the two ways a template list can be wrong.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "base/Errors.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/testing/Host.h"
#include "game/PrefabReferences.h"

namespace {

// One row of the table: the templates to list, and whether filling the map succeeds, meets a
// repeated key or meets a template it cannot index.
struct Case {
    const char* name;
    std::vector<const char*> templates;
    enum { Fills, Duplicate, Missing } outcome;
};

// Runs good and bad lists through the same component type. Types are registered before the host is
// made and templates are loaded, so their components can be created.
TEST(PrefabReferencesTest, GhostTemplatesAreIndexedByTheirItemType) {
    GameTest::RegisterTypes();
    Engine::Testing::HostOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    Engine::Testing::Host host{options};
    const Case cases[] = {
        {"one per colour", {"Level/Ghost_Red", "Level/Ghost_Blue"}, Case::Fills},
        {"a colour twice", {"Level/Ghost_Red", "Level/Ghost_Red"}, Case::Duplicate},
        {"a cube, not a ghost", {"Level/Ghost_Red", "Level/Cube_Red"}, Case::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new component for each row, so a map filled by one row cannot cause a duplicate in the
        // next.
        auto& prefabs = *Engine::GameObject::Create("Prefabs")->AddComponent<Game::PrefabReferences>();
        for (const char* path : c.templates) prefabs.itemProjectionPrefabs.emplace_back(Engine::Resources::Load(path));
        switch (c.outcome) {
            case Case::Fills:
                prefabs.FillItemProjectionPrefabsDict();
                prefabs.FillItemProjectionPrefabsDict();  // again: the same map, no duplicate
                ASSERT_EQ(prefabs.itemProjectionPrefabsDict.size(), 2u);
                // Compares pointers: the map must refer to the loaded template itself, not to a
                // copy. This relies on loading the same path twice giving the same object.
                EXPECT_EQ(prefabs.itemProjectionPrefabsDict.at("Red").Get(),
                          Engine::Resources::Load("Level/Ghost_Red"));
                EXPECT_EQ(prefabs.itemProjectionPrefabsDict.at("Blue").Get(),
                          Engine::Resources::Load("Level/Ghost_Blue"));
                break;
            case Case::Duplicate:
                // Caught by hand because the message is checked too: it must name the repeated
                // colour, Red. Without the explicit failure, a call that throws nothing would
                // pass.
                try {
                    prefabs.FillItemProjectionPrefabsDict();
                    ADD_FAILURE() << "no failure";
                } catch (const std::invalid_argument& e) {
                    EXPECT_EQ(std::string(e.what()), DuplicateKeyMessage("Red"));
                }
                break;
            case Case::Missing:
                // The first entry is a valid ghost, so the failure comes from the cube in second
                // place: one bad template fails the whole fill.
                EXPECT_THROW(prefabs.FillItemProjectionPrefabsDict(), NullReferenceError);
                break;
        }
    }
}

}  // namespace
