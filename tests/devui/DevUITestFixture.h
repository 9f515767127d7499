/*
 * Gives each test its own empty data folder under the system temp directory and puts the
 * process-wide state of the engine and the console back to a known start around it. Derived tests
 * call Unlock when they need a logged-in console and read files back through ReadAll.
 */
#pragma once
// A fresh data folder and clean console state for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>

#include "devui/BuildSettings.h"
#include "devui/DevUIAccess.h"
#include "devui/Logger.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/StoredSettings.h"

namespace DevUITesting {

class DevUIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep parallel runs and neighbouring tests
        // apart, as in devui-4242-LoggerTest-SomeTest.
        dataDir_ = std::filesystem::temp_directory_path() /
                   (std::string("devui-") + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
                    info->name());
        // A killed run whose process id comes round again may have left files here.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        Engine::Log::SetStderrEnabled(false);
        Engine::Application::ResetForTests();
        Engine::Application::SetDataPath(dataDir_.string());
        // Load runs only once the data path points at the new folder.
        Engine::StoredSettings::Load();
        Engine::Device::ResetForTests();
        Tavro::DevelopmentUI::Logger::ResetForTests();
        Tavro::DevelopmentUI::BuildSettings::Set({});
        Tavro::DevelopmentUI::DevUIAccess::ResetForTests();
    }
    void TearDown() override {
        Tavro::DevelopmentUI::Logger::ResetForTests();
        Tavro::DevelopmentUI::BuildSettings::Reset();
        Tavro::DevelopmentUI::DevUIAccess::ResetForTests();
        // Done while the data path still names this test's folder, ahead of the Application reset.
        Engine::StoredSettings::DeleteAll();
        Engine::Application::ResetForTests();
        Engine::Device::ResetForTests();
        Engine::Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dataDir_);
    }

    /// Unlocks the console as a device would after the right code.
    static void Unlock() { Tavro::DevelopmentUI::DevUIAccess::SetLoggedIn(true); }

  public:
    static std::string ReadAll(const std::filesystem::path& path) {
        // Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dataDir_;
};

}  // namespace DevUITesting
