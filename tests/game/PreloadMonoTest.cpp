/*
 * Loads the start-up scene and checks what it sets up at once, what it changes for certain
 * graphics chips, and which level it opens after a short wait. The tests put device or save state
 * in place before loading the scene, since start-up reads it then, and afterwards step frames of
 * 0.1 s until the level becomes the active scene.
 */
#include "game/PreloadMono.h"

#include <gtest/gtest.h>

#include "LevelTestAssets.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Lifetime.h"
#include "engine/SceneManager.h"
#include "engine/render/Graphics.h"
#include "engine/testing/Host.h"
#include "game/CustomSceneManager.h"
#include "game/SceneLoaderMono.h"
#include "save/GameSaveData.h"
#include "save/SaveUtils.h"
#include "services/ServiceProvider.h"

namespace {

using Game::CustomSceneManager;
using Game::SceneLoaderMono;

class PreloadMonoTest : public ::testing::Test {
protected:
    // The sample count is set through a static call and not through the host, so it is put back to
    // 0 for the tests that follow.
    void TearDown() override { Engine::Graphics::SetMsaaSamples(0); }

    Engine::Testing::Host host{GameTest::HostOver(CUBEHOOK_ASSETS_DIR, 0.1f)};
};

TEST_F(PreloadMonoTest, PreparesTheDeviceAndServicesBeforeAnyLevelLoads) {
    ASSERT_TRUE(host.LoadScene("Preload"));
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_NE(Engine::FindFirst<Tavro::Services::ServiceProvider>(), nullptr);
    EXPECT_FALSE(SceneLoaderMono::IsLoading());
}

// The match is on part of the name and ignores case: both spellings end at 0 samples, while the
// Mali name keeps its 4.
TEST_F(PreloadMonoTest, MultisamplingIsSwitchedOffOnlyForTheAffectedGpuFamily) {
    struct Case {
        const char* graphicsName;
        int samples;
    };
    for (const Case c : {Case{"PowerVR Rogue GE8320", 0}, Case{"imagination POWERVR", 0}, Case{"Mali-G72", 4}}) {
        Engine::Device::SetGraphicsName(c.graphicsName);
        // Set again for each row, because the row before may have left 0, and a chip that should
        // keep its samples could not be told apart.
        Engine::Graphics::SetMsaaSamples(4);
        ASSERT_TRUE(host.LoadScene("Preload"));
        EXPECT_EQ(Engine::Graphics::MsaaSamples(), c.samples) << c.graphicsName;
    }
}

// Five frames of 0.1 s reach 0.5 s without loading; the sixth starts it. By then the first level
// is also recorded in the save, not only held as a default.
TEST_F(PreloadMonoTest, AFreshSaveLoadsLevelOneHalfASecondAfterStartUp) {
    ASSERT_TRUE(host.LoadScene("Preload"));
    host.Step(5);  // 0.5 s
    EXPECT_FALSE(SceneLoaderMono::IsLoading());
    host.Step();
    EXPECT_TRUE(SceneLoaderMono::IsLoading());
    EXPECT_EQ(CustomSceneManager::CurrentLevelNo(), 1);
    const auto save = Tavro::Save::SaveUtils::Load<Tavro::Save::GameSaveData>();
    EXPECT_TRUE(save->cache.Contains("last_unlocked_level"));
    EXPECT_EQ(CustomSceneManager::LastUnlockedLevel.V(), 1);

    ASSERT_TRUE(host.StepUntil([] { return Engine::SceneManager::ActiveScene().name == "Level_01"; }, 20));
}

// The level is stored before the scene loads, so start-up finds 3. The 30 frames, 3 s, cover the
// initial wait and the load.
TEST_F(PreloadMonoTest, StartsAtTheLastUnlockedLevel) {
    CustomSceneManager::LastUnlockedLevel.V(3);
    ASSERT_TRUE(host.LoadScene("Preload"));
    ASSERT_TRUE(host.StepUntil([] { return Engine::SceneManager::ActiveScene().name == "Level_03"; }, 30));
    EXPECT_EQ(CustomSceneManager::CurrentLevelNo(), 3);
}

}  // namespace
