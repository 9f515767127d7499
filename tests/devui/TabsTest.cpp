/*
 * Tests the console's tabs and its screen scaler through their methods and public fields, without
 * drawing a GUI. The scaler and performance tests are pure arithmetic, while the scene test boots
 * a host on a small assets folder. The reset and log tabs run on the shared fixture, because they
 * delete or append to real files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "DevUITestFixture.h"
#include "devui/FtpUpload.h"
#include "devui/IMGUIScaler.h"
#include "devui/LogTab.h"
#include "devui/MainTab.h"
#include "devui/PerformanceTab.h"
#include "devui/SceneTab.h"
#include "engine/testing/Host.h"

namespace {

namespace fs = std::filesystem;
using Tavro::DevelopmentUI::IMGUIScaler;
using Tavro::DevelopmentUI::Logger;
using Tavro::DevelopmentUI::PerformanceTab;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(IMGUIScalerTest, FitsTheReferenceAlongTheScreensNarrowerSide) {
    struct Case {
        int w, h, rx, ry;
        float scale, width, height;
    };
    // The scale is the smaller of the two side ratios. For 1080x1920 on 450x720 these are 2.4 and
    // about 2.67, so 2.4 wins: the width stays 450 and the height becomes 1920 / 2.4 = 800. The
    // wide screen takes 1080 / 720 = 1.5 and gets a width of 960.
    const Case cases[] = {
        {1080, 1920, 450, 720, 2.4f, 450.0f, 800.0f},
        {1440, 1080, 450, 720, 1.5f, 960.0f, 720.0f},
        {700, 1400, 350, 700, 2.0f, 350.0f, 700.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const IMGUIScaler::Fit fit = IMGUIScaler::FitScreen(c.w, c.h, c.rx, c.ry);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.width, c.width);
        EXPECT_FLOAT_EQ(fit.height, c.height);
    }
}

TEST(PerformanceTabTest, RatesShowOneDecimalAndAZeroFrameTimeReadsInfinity) {
    struct Case {
        float value;
        const char* text;
    };
    // Rounding comes before the cut to one decimal, so 59.96 reads 60.0. Values below 1 have no
    // leading zero.
    for (const Case& c : {Case{60.0f, "60.0"}, Case{59.96f, "60.0"}, Case{0.5f, ".5"}, Case{0.04f, ".0"},
                          Case{std::numeric_limits<float>::infinity(), "Infinity"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PerformanceTab::FormatFps(c.value), c.text);
    }

    PerformanceTab tab;
    // A new tab has zero samples, so both rates divide by zero. The one-second mean has not been
    // refreshed yet, and the minimum still holds the largest float, which infinity does not lower.
    EXPECT_THAT(tab.NextLines(0.0f), ElementsAre("Mean FPS: Infinity", "FPS: Infinity", "1 Sec Mean FPS: .0",
                                                  "Min FPS Last 10 Sec: 340282346638528859811704183484516925440.0"));
    tab.deltaTimeSamples.fill(1.0f / 50.0f);
    tab.meanUpdateTimer = 1.5f;
    tab.minFpsTimer = 10.5f;  // the 10 s minimum starts again
    EXPECT_THAT(tab.NextLines(1.0f / 25.0f), ElementsAre("Mean FPS: 50.0", "FPS: 25.0", "1 Sec Mean FPS: 50.0",
                                                         "Min FPS Last 10 Sec: 25.0"));
    // The timer goes down by one second, from 1.5 to 0.5, and is not set to zero.
    EXPECT_FLOAT_EQ(tab.meanUpdateTimer, 0.5f);
    // A faster frame of 100 FPS leaves the minimum at 25.
    EXPECT_THAT(tab.NextLines(1.0f / 100.0f)[3], "Min FPS Last 10 Sec: 25.0");
}

TEST(SceneTabTest, ListsTheBuildScenesByTheTextAfterTheLastSlash) {
    const fs::path assets = fs::temp_directory_path() / ("devui-scenes-" + std::to_string(getpid()));
    fs::create_directories(assets);
    // Covers one slash, two slashes and none; a path without a slash is its own label.
    std::ofstream(assets / "build.json") << R"({"scenes": ["Scenes/Start", "Scenes/Levels/Level 1", "Plain"]})";
    {
        Engine::Testing::HostOptions options;
        options.assetsRoot = assets.string();
        Engine::Testing::Host host(options);
        EXPECT_THAT(Tavro::DevelopmentUI::SceneTab::SceneLabels(), ElementsAre("Start", "Level 1", "Plain"));
    }
    // Runs after the inner scope has shut the host down, so its assets are no longer in use.
    fs::remove_all(assets);
}

class MainTabTest : public DevUITesting::DevUIFixture {};

TEST_F(MainTabTest, ResetDataDeletesEverythingWhileOtherThreadsKeepLogging) {
    Unlock();
    Logger::Init();
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&stop] {
            while (!stop) Engine::Log::Info("busy");
        });
    // Without the log lock a record written between listing the folder and removing it fails the deletion.
    std::string failure;
    // The race depends on timing, so it gets up to 100 rounds and ends at the first failure.
    for (int i = 0; i < 100 && failure.empty(); ++i) {
        // More files make the deletion long enough for the writers to hit it.
        fs::create_directories(dataDir_ / "TavroGames" / "game_save");
        for (int f = 0; f < 20; ++f)
            std::ofstream(dataDir_ / "TavroGames" / "game_save" / ("game_save_" + std::to_string(f) + ".data")) << "x";
        try {
            Tavro::DevelopmentUI::MainTab::ResetData();
        } catch (const std::exception& error) {
            // The text is kept for later because leaving the test with threads still joinable
            // would end the whole process.
            failure = error.what();
        }
    }
    // Must precede the joins, as the writers loop until they see it.
    stop = true;
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(failure, "");
    // Only this thread creates game_save, so it must still be gone. The Logs folder is not checked
    // here, since the writers could bring it back after the last reset.
    EXPECT_FALSE(fs::exists(dataDir_ / "TavroGames" / "game_save"));
    Engine::Log::Info("after");
    EXPECT_TRUE(fs::exists(dataDir_ / "TavroGames" / "Logs" / "log.txt"));
}

class LogTabTest : public DevUITesting::DevUIFixture {};

TEST_F(LogTabTest, FieldsStartFromTheBuildSettingsAndAFailedUploadShowsItsTextAndIsRaisedAgain) {
    Tavro::DevelopmentUI::DevUIBuildSettings settings;
    settings.ftpServer = "127.0.0.1:2121";
    settings.ftpUserName = "uploader";
    settings.ftpPassword = "secret-pw-for-tests";
    Tavro::DevelopmentUI::BuildSettings::Set(settings);
    Unlock();
    Logger::Init();

    // Built after BuildSettings::Set, because its fields take their values at construction.
    Tavro::DevelopmentUI::LogTab tab;
    EXPECT_EQ(tab.ftpServer, "127.0.0.1:2121");
    EXPECT_EQ(tab.ftpUserName, "uploader");
    EXPECT_EQ(tab.ftpPassword, "secret-pw-for-tests");
    EXPECT_EQ(tab.uploadResult, "");

    // An address with credentials in it is refused, and it puts the password in a second place
    // from which it could reach the shown text.
    tab.ftpServer = "uploader:secret-pw-for-tests@127.0.0.1";
    EXPECT_THROW(tab.Upload(), Tavro::DevelopmentUI::UploadError);
    // The shown text is the exception's full type name, a colon and its message.
    EXPECT_THAT(tab.uploadResult, StartsWith("Tavro::DevelopmentUI::UploadError: "));
    EXPECT_THAT(tab.uploadResult, Not(HasSubstr("secret-pw")));
    Engine::Log::Info("after the failure");
    EXPECT_THAT(ReadAll(dataDir_ / "TavroGames" / "Logs" / "log.txt"), HasSubstr("after the failure\n"));
}

}  // namespace
