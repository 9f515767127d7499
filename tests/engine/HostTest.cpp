// The test host: boots clean, tears down completely, keeps a given data folder across a restart.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Application.h"
#include "engine/Lifetime.h"
#include "engine/Player.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/StoredSettings.h"
#include "engine/Time.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Writes engine notices without a label, while the calls inherited from Recorder keep theirs, such
// as "n.OnDisable".
class Notices : public Recorder {
public:
    void OnFocus(bool focused) override { Journal().push_back(focused ? "focus" : "blur"); }
    void OnPause(bool paused) override { Journal().push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { Journal().push_back("quit"); }
};

TEST(HostTest, HostsRunOneAfterAnotherWithNothingLeftBehind) {
    // A starting count rather than zero, so objects that exist before the first host do not upset
    // the comparison.
    std::size_t before = detail::ObjectTable::LiveCount();
    std::string firstData;
    for (int run = 0; run < 3; ++run) {
        Testing::Host host(TestHostOptions());
        // Kept in a string of its own because it is checked after that host is gone.
        if (run == 0) firstData = host.DataPath();
        EXPECT_TRUE(std::filesystem::is_directory(host.DataPath()));
        ASSERT_TRUE(host.LoadScene("Main"));
        (void)Resources::Load("Cube");
        GameObject* kept = GameObject::Create("kept");
        kept->AddComponent<Recorder>();
        // Such an object outlives scene loads, so only the host's teardown can free it.
        KeepAcrossLoads(kept);
        host.Step(3);
        EXPECT_EQ(Time::FrameCount(), 3) << "the clock starts again with every host";
    }
    EXPECT_EQ(detail::ObjectTable::LiveCount(), before) << "objects, templates and kept objects all freed";
    EXPECT_FALSE(std::filesystem::exists(firstData)) << "the temporary data folder goes with its host";
}

TEST(HostTest, OptionsReachTheEngine) {
    auto options = TestHostOptions();
    options.editor = true;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.dpi = 500;
    Testing::Host host(options);
    EXPECT_TRUE(Application::IsEditor());
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Dpi(), 500.0f);
    host.Step();
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 64.0f);
    // Starts at frame 1 and stops as soon as the condition holds, at frame 5. The next call's
    // condition never holds, so it gives up at its limit of 3 and returns false.
    EXPECT_TRUE(host.StepUntil([] { return Time::FrameCount() == 5; }));
    EXPECT_FALSE(host.StepUntil([] { return false; }, 3));
}

TEST(HostTest, NoticesReachAwakeComponentsAndQuitComesAtTeardown) {
    Journal().clear();
    {
        Testing::Host host(TestHostOptions());
        GameObject::Create("n")->AddComponent<Notices>();
        // Drops the Awake and OnEnable lines written by AddComponent, leaving only the notices and
        // the teardown.
        Journal().clear();
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
    }
    // The quit notice goes out while the component is still enabled, before OnDisable and
    // OnDestroy. There is no Start line, as no frame was stepped.
    EXPECT_THAT(Journal(), ::testing::ElementsAre("blur", "pause", "quit", "n.OnDisable", "n.OnDestroy"));
}

TEST(HostTest, StoredSettingsSurviveARestartOnTheSameDataFolder) {
    std::string folder = (std::filesystem::temp_directory_path() / "cubehook-host-restart").string();
    // The folder name is fixed, so leftovers of an interrupted run must go first or they could
    // supply the values read below.
    std::filesystem::remove_all(folder);
    auto options = TestHostOptions();
    options.dataPath = folder;
    {
        Testing::Host host(options);
        StoredSettings::SetInt("level", 4);
        StoredSettings::SetString("name", "cube");
    }  // the quit notice saves
    {
        Testing::Host host(options);
        EXPECT_EQ(StoredSettings::GetInt("level"), 4);
        EXPECT_EQ(StoredSettings::GetString("name"), "cube");
    }
    // Without a dataPath the host gets a temporary folder. The missing key also shows that
    // settings do not stay in memory from the previous host.
    Testing::Host fresh(TestHostOptions());
    EXPECT_FALSE(StoredSettings::HasKey("level")) << "a fresh data folder starts empty";
    // The host leaves a folder it was given in place, so the test has to delete it.
    std::filesystem::remove_all(folder);
}

}  // namespace
