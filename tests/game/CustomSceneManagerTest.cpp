/*
 * Checks which scene a level number leads to, what a reload keeps, and that each scene has its own
 * manager. Every test first loads a scene through the host, then calls CustomSceneManager and
 * steps frames until the change has taken effect.
 */
#include "game/CustomSceneManager.h"

#include <gtest/gtest.h>

#include "LevelTestAssets.h"
#include "engine/SceneManager.h"
#include "engine/testing/Host.h"
#include "game/SceneLoaderMono.h"

namespace {

using Game::CustomSceneManager;

bool ActiveIs(const char* name) { return Engine::SceneManager::ActiveScene().name == name; }

class CustomSceneManagerTest : public ::testing::Test {
protected:
    Engine::Testing::Host host{GameTest::HostOver(CUBEHOOK_ASSETS_DIR, 0.1f)};
};

TEST_F(CustomSceneManagerTest, LevelsPastTheShippedScenesRepeatTheLaterOnes) {
    ASSERT_TRUE(host.LoadScene("Level_01"));
    // 11 mod 3 is 2, so scene 7 is loaded while the level number stays 11.
    CustomSceneManager::LoadLevel(11);  // eight scenes, repeating from 5: 5 + 11 mod 3
    EXPECT_EQ(CustomSceneManager::CurrentLevelNo(), 11);
    EXPECT_TRUE(host.StepUntil([] { return ActiveIs("Level_07"); }, 30));
}

TEST_F(CustomSceneManagerTest, ReloadKeepsTheLevelNumberAndSkipsTheLoadingScreen) {
    ASSERT_TRUE(host.LoadScene("Level_02"));
    CustomSceneManager::CurrentLevelNo(2);
    // The name is the same before and after a reload, so only a new handle proves that the scene
    // was really loaded again.
    const int before = Engine::SceneManager::ActiveScene().handle;
    CustomSceneManager::ReloadScene();
    host.Step();
    EXPECT_TRUE(ActiveIs("Level_02"));
    EXPECT_NE(Engine::SceneManager::ActiveScene().handle, before);
    EXPECT_EQ(CustomSceneManager::CurrentLevelNo(), 2);
    EXPECT_FALSE(Game::SceneLoaderMono::IsLoading());
}

// Each scene makes its own manager; the one of a scene that is gone is not reused.
TEST_F(CustomSceneManagerTest, EachSceneGetsItsOwnManager) {
    ASSERT_TRUE(host.LoadScene("Level_01"));
    CustomSceneManager* first = CustomSceneManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CustomSceneManager::Instance(), first);
    // The id is copied out now because the first manager must not be used once its scene has been
    // replaced.
    const int firstId = first->InstanceId();
    ASSERT_TRUE(host.LoadScene("Level_02"));
    host.Step();
    CustomSceneManager* second = CustomSceneManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
}

}  // namespace
