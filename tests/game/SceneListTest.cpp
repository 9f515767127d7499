/*
 * Checks how a level number is turned into a scene when there are more levels than scenes. Numbers
 * within the list map directly; later ones cycle through a block that runs from a given start
 * towards the end, and short lists or bad numbers use simpler rules. The component version counts
 * from 1 over child objects, while the asset version counts from 0 over an array and needs no
 * host.
 */
#include "scenemanager/SceneList.h"

#include <gtest/gtest.h>

#include "LevelTestAssets.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/testing/Host.h"
#include "scenemanager/SceneListScriptable.h"
#include "scenemanager/SceneNode.h"

namespace {

using Tavro::SceneManager::SceneList;
using Tavro::SceneManager::SceneListScriptable;
using Tavro::SceneManager::SceneNode;

class SceneListTest : public ::testing::Test {
protected:
    // A list object with `count` children whose nodes play "Scenes/S<i>" (1-based).
    SceneList& MakeList(int count) {
        // Each call makes a separate root, so several lists can exist in one test. Children are
        // attached in number order, which is the order levels are looked up in.
        Engine::GameObject* root = Engine::GameObject::Create("SceneList");
        auto* list = root->AddComponent<SceneList>();
        for (int i = 1; i <= count; ++i) {
            Engine::GameObject* child = Engine::GameObject::Create("Scene " + std::to_string(i));
            child->transform()->SetParent(root->transform());
            child->AddComponent<SceneNode>()->sceneRef.scenePath = "Scenes/S" + std::to_string(i);
        }
        return *list;
    }

    // Turns a null node into text, so a failed lookup shows up as a mismatch and not a crash.
    static std::string PathOf(const SceneNode* node) { return node == nullptr ? "none" : node->sceneRef.scenePath; }

    Engine::Testing::Host host{GameTest::HostOver(CUBEHOOK_ASSETS_DIR)};
};

// Past the end the scene is level % (count - start) + start. With 10 scenes and start 5, level 11
// gives 1 + 5 = 6 and level 15 gives 0 + 5 = 5. Scene 10 is therefore played once and is not part
// of the cycle.
TEST_F(SceneListTest, LevelsPastTheEndRepeatFromTheBlockStart) {
    SceneList& list = MakeList(10);
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(PathOf(list.GetSceneRepeat(level, 5)), "Scenes/S" + std::to_string(level)) << level;
    const std::vector<int> expected = {6, 7, 8, 9, 5, 6};
    for (int level = 11; level <= 16; ++level)
        EXPECT_EQ(PathOf(list.GetSceneRepeat(level, 5)), "Scenes/S" + std::to_string(expected[level - 11])) << level;
    // -1 starts the block at a third of the list.
    EXPECT_EQ(PathOf(list.GetSceneRepeat(11, -1)), "Scenes/S7");
    // The start is 10 / 3 = 3 and the block is 7 long, so 14 % 7 + 3 = 3.
    EXPECT_EQ(PathOf(list.GetSceneRepeat(14, -1)), "Scenes/S3");
}

// The node stores the number it was finally looked up by: level 15 resolves to scene 5, so its
// levelNo is 5, not 15.
TEST_F(SceneListTest, GetSceneRecordsTheNumberAskedFor) {
    SceneList& list = MakeList(10);
    SceneNode* node = list.GetScene(10);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->levelNo, 10);
    EXPECT_EQ(list.GetSceneRepeat(15, 5)->levelNo, 5);
}

// Lists too short for the block, and bad level numbers, fall back instead of dividing by zero or overrunning.
TEST_F(SceneListTest, ShortListsAndBadNumbersFallBack) {
    struct Case {
        int scenes;
        int level;
        std::string expected;
    };
    // With 5 scenes the block length is 0, and with 4 it is negative, so the whole list repeats:
    // level 12 of 5 gives 11 % 5 + 1 = 2. Numbers below 1 give the first scene.
    const std::vector<Case> cases = {
        {5, 5, "Scenes/S5"},  {5, 6, "Scenes/S1"},  {5, 12, "Scenes/S2"}, {4, 5, "Scenes/S1"},
        {4, 8, "Scenes/S4"},  {4, 9, "Scenes/S1"},  {10, 0, "Scenes/S1"}, {10, -7, "Scenes/S1"},
        {1, 3, "Scenes/S1"},
    };
    for (const Case& c : cases) {
        SceneList& list = MakeList(c.scenes);
        EXPECT_EQ(PathOf(list.GetSceneRepeat(c.level, 5)), c.expected) << c.scenes << " scenes, level " << c.level;
    }
}

TEST_F(SceneListTest, AnEmptyListLogsAndGivesNothing) {
    SceneList& list = MakeList(0);
    EXPECT_EQ(list.GetSceneRepeat(1, 5), nullptr);
    EXPECT_EQ(host.LogLinesContaining("has no scenes", Engine::LogType::Error).size(), 1u);
}

// The stray child is attached last and so is number 3. It still takes up a position in the list,
// and Iterate counts it.
TEST_F(SceneListTest, AChildWithoutNodeGivesNull) {
    SceneList& list = MakeList(2);
    Engine::GameObject::Create("Stray")->transform()->SetParent(list.transform());
    EXPECT_EQ(list.GetScene(3), nullptr);
    EXPECT_EQ(list.Iterate().size(), 3u);
}

// Index 10 is one past the end and lands on the block start, S5; 14 lands on S9. Negative indexes
// give the first scene, and an empty asset gives an empty path.
TEST(SceneListScriptableTest, IndexesFromZeroAndRepeatsIntoTheBlock) {
    SceneListScriptable asset;
    for (int i = 0; i < 10; ++i) asset.scenes.push_back({"S" + std::to_string(i)});
    EXPECT_EQ(asset.GetScene(3, 5), "S3");
    EXPECT_EQ(asset.GetScene(10, 5), "S5");
    EXPECT_EQ(asset.GetScene(14, 5), "S9");
    EXPECT_EQ(asset.GetScene(-2, 5), "S0");
    EXPECT_EQ(asset.GetScene(12, 10), "S2");  // no block: wraps over the whole array
    EXPECT_EQ(SceneListScriptable{}.GetScene(1, 5), "");

    // The new order begins at index 1, with an empty entry at 0, so {4, 2} yields three scenes.
    // The values index the old array from 0, which makes 10 out of range for ten scenes.
    const SceneListScriptable reordered = asset.ChangeLevelOrder({4, 2});
    ASSERT_EQ(reordered.scenes.size(), 3u);
    EXPECT_EQ(reordered.scenes[0].scenePath, "");
    EXPECT_EQ(reordered.scenes[1].scenePath, "S4");
    EXPECT_EQ(reordered.scenes[2].scenePath, "S2");
    EXPECT_THROW((void)asset.ChangeLevelOrder({10}), std::out_of_range);
}

}  // namespace
