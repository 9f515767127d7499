/*
 * Checks that stored settings reach disk and come back, by running the static store against a real
 * settings.json in a temporary folder. Values are set in memory, written by an explicit save or an
 * application event, then dropped from memory and loaded again, so what a test reads afterwards
 * came from the file. The store, the data path and the log are shared by the whole process, which
 * is why the fixture resets the application both before and after a test. Logged errors are
 * collected in a list, which tells a successful load from a rejected file.
 */
#include "engine/StoredSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/testing/Host.h"

namespace {

using Engine::Application;
using Engine::Log;
using Engine::StoredSettings;
namespace fs = std::filesystem;

// A fresh data folder per test, as a test host boots one; errors are captured instead of printed.
class StoredSettingsTest : public ::testing::Test {
protected:
    // The data path must be set before Load, or the store would look in another folder, and the
    // log subscription precedes Load so that its errors are caught too. mkdtemp rewrites the
    // pattern in place, so it has to be a writable array.
    void SetUp() override {
        char pattern[] = "/tmp/cubehook-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Application::ResetForTests();
        Application::SetDataPath(dir_.string());
        Log::SetStderrEnabled(false);
        logId_ = Log::Subscribe([this](const std::string& m, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors_.push_back(m);
        });
        StoredSettings::Load();
    }
    void TearDown() override {
        // The log callback captures this, so it must be gone before the fixture object is
        // destroyed.
        Log::Unsubscribe(logId_);
        Log::SetStderrEnabled(true);
        Application::ResetForTests();
        fs::remove_all(dir_);
    }
    // What a new process would see: the values come back only from the file.
    static void Restart() {
        StoredSettings::DeleteAll();  // memory only; the file is untouched until a save
        StoredSettings::Load();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Restart reads it.
    void WriteFile(const std::string& text) const { std::ofstream(dir_ / "settings.json") << text; }
    [[nodiscard]] std::string ReadFile() const {
        std::ifstream in(dir_ / "settings.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    std::vector<std::string> errors_;

private:
    std::uint64_t logId_ = 0;
};

TEST_F(StoredSettingsTest, ValuesSurviveSaveAndReload) {
    StoredSettings::SetInt("com.tavrogames.devuivisible", 1);
    StoredSettings::SetFloat("volume", 0.75f);
    StoredSettings::SetString("server", "ftp.example");
    StoredSettings::Save();
    Restart();

    EXPECT_EQ(StoredSettings::GetInt("com.tavrogames.devuivisible"), 1);
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.75f);
    EXPECT_EQ(StoredSettings::GetString("server"), "ftp.example");
    EXPECT_EQ(StoredSettings::GetInt("missing", 5), 5);
    EXPECT_TRUE(errors_.empty());
    // Nothing but the settings file is left behind (no temporary file).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(StoredSettingsTest, AKeyHoldsOneKindAndOtherKindsReadTheDefault) {
    StoredSettings::SetInt("k", 3);
    StoredSettings::SetFloat("k", 1.5f);
    // SetFloat took the key over, so the integer read gives the default -1, neither the old 3 nor
    // 1.5 cut to 1.
    EXPECT_EQ(StoredSettings::GetInt("k", -1), -1);
    EXPECT_EQ(StoredSettings::GetFloat("k"), 1.5f);
    EXPECT_EQ(StoredSettings::GetString("k", "d"), "d");
    EXPECT_TRUE(StoredSettings::HasKey("k"));
    StoredSettings::DeleteKey("k");
    EXPECT_FALSE(StoredSettings::HasKey("k"));
}

TEST_F(StoredSettingsTest, FocusLossAndQuitSaveFocusGainDoesNot) {
    StoredSettings::SetInt("a", 1);
    Application::NotifyFocus(true);
    EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
    Application::NotifyFocus(false);
    // No Save call comes before this, so the value can return only if losing focus wrote the file
    // before NotifyFocus returned.
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);

    StoredSettings::SetInt("a", 2);
    Application::NotifyQuit();
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("a"), 2);
}

TEST_F(StoredSettingsTest, ACorruptFileIsLoggedReadsEmptyAndIsReplacedAtTheNextSave) {
    // The texts are a cut-off object, an array at the root, a fraction under ints, and a number
    // where ints should be an object. The last three are valid JSON, so a parser accepting the
    // text is not enough.
    for (const char* text : {"{\"ints\": {\"a\": 1", "[1, 2]", "{\"ints\": {\"a\": 1.5}}", "{\"ints\": 3}"}) {
        SCOPED_TRACE(text);
        errors_.clear();
        WriteFile(text);
        Restart();
        EXPECT_FALSE(StoredSettings::HasKey("a"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_THAT(errors_[0], ::testing::HasSubstr("settings.json"));
    }
    StoredSettings::SetInt("a", 4);
    StoredSettings::Save();
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("a"), 4);
}

TEST_F(StoredSettingsTest, SaveMakesTheDataFolder) {
    // Neither folder level exists yet: Load has to cope with that, and Save has to create both.
    Application::SetDataPath((dir_ / "nested" / "deeper").string());
    StoredSettings::Load();
    StoredSettings::SetString("s", "v");
    StoredSettings::Save();
    EXPECT_TRUE(fs::exists(dir_ / "nested" / "deeper" / "settings.json"));
}

// The whole path a player takes: values set in one boot are there in the next one on the same data folder.
TEST_F(StoredSettingsTest, ValuesSurviveARestartOfTheHost) {
    Engine::Testing::HostOptions options;
    options.dataPath = dir_.string();
    {
        // The inner scope destroys the first host before the second one boots. Save is not called
        // here, so the host's own run or shutdown must write the value, and the second host must
        // load it.
        Engine::Testing::Host host(options);
        StoredSettings::SetInt("com.tavrogames.devuiloggedin", 1);
        host.Step();
    }
    StoredSettings::DeleteAll();  // nothing of the first boot may survive in memory
    Engine::Testing::Host host(options);
    EXPECT_EQ(StoredSettings::GetInt("com.tavrogames.devuiloggedin"), 1);
}

}  // namespace
