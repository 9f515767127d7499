/*
 * Checks when the running game saves by itself: on losing focus, on pause and on quit, but not on
 * the opposite notices. Each test boots a host on a temporary folder, changes an entry in memory,
 * sends a notice through Application and then looks at the files or at the document's index.
 * Destroying the host stands for quitting, so the folder has to outlive it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "save/AutoSaveMono.h"
#include "save/DataEntry.h"
#include "save/GameSaveData.h"
#include "save/SaveUtils.h"

namespace {

namespace fs = std::filesystem;
using Engine::Application;
using Tavro::Save::DataEntry;
using Tavro::Save::GameSaveData;
using Tavro::Save::SaveUtils;

// A host on a data folder that outlives it, so the files written at quit can be read afterwards.
class AutoSaveTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    void SetUp() override {
        char pattern[] = "/tmp/cubehook-autosave-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        data_ = pattern;
    }
    // The host goes first because its end saves into the folder; removing the folder earlier would
    // let that save create it again.
    void TearDown() override {
        host_.reset();
        SaveUtils::Reset();
        fs::remove_all(data_);
    }
    Engine::Testing::Host& Boot() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/save/assets";
        options.dataPath = data_.string();
        host_ = std::make_unique<Engine::Testing::Host>(options);
        return *host_;
    }
    // A folder that does not exist counts as 0; the directory iterator would throw on it.
    [[nodiscard]] int SavedFiles() const {
        const fs::path folder = data_ / "TavroGames" / "game_save";
        return fs::exists(folder) ? static_cast<int>(std::distance(fs::directory_iterator(folder), {})) : 0;
    }
    [[nodiscard]] static int LastIndex() { return SaveUtils::Load<GameSaveData>()->currentFileIdx; }

    fs::path data_;
    std::unique_ptr<Engine::Testing::Host> host_;
};

TEST_F(AutoSaveTest, BootForgetsCachedDocumentsAndMakesOneKeptAutoSaveObject) {
    Application::SetDataPath(data_.string());
    DataEntry<int>("level", 0).V(9);  // in memory only, from before the boot

    Engine::Testing::Host& host = Boot();
    // The 9 was never saved, so the default comes back once the boot has dropped the cached
    // document.
    EXPECT_EQ(DataEntry<int>("level", 0).V(), 0);
    ASSERT_TRUE(host.LoadScene("Empty"));
    host.Step();
    auto* autoSave = Engine::FindFirst<SaveUtils::AutoSaveMono>();
    ASSERT_NE(autoSave, nullptr);
    EXPECT_EQ(autoSave->gameObject()->name, "[Tavro] Auto Save");
    const int id = autoSave->gameObject()->InstanceId();

    ASSERT_TRUE(host.LoadScene("Empty"));
    host.Step();
    ASSERT_EQ(Engine::FindAll<SaveUtils::AutoSaveMono>().size(), 1u);
    // The same instance id shows that the object survived the scene change and was not made anew.
    EXPECT_EQ(Engine::FindFirst<SaveUtils::AutoSaveMono>()->gameObject()->InstanceId(), id);
}

TEST_F(AutoSaveTest, SavesOnFocusLossPauseAndQuitButNotOnFocusGainOrResume) {
    Engine::Testing::Host& host = Boot();
    host.Step();
    DataEntry<int>("level", 0).V(1);

    Application::NotifyFocus(true);
    Application::NotifyPause(false);
    EXPECT_EQ(SavedFiles(), 0);
    Application::NotifyFocus(false);
    // A new document has index 0 and each save steps it first, so the first file is number 1.
    EXPECT_EQ(LastIndex(), 1);
    Application::NotifyPause(true);
    EXPECT_EQ(LastIndex(), 2);
    EXPECT_EQ(SavedFiles(), 2);

    DataEntry<int>("level", 0).V(3);
    host_.reset();  // the player quits
    EXPECT_EQ(SavedFiles(), 3);
    // Drops the cached document, so the 3 can only come from the file written at quit.
    SaveUtils::Reset();
    Application::SetDataPath(data_.string());
    EXPECT_EQ(DataEntry<int>("level", 0).V(), 3);
    // The third save wraps round the ring of three: 1, 2, 0.
    EXPECT_EQ(LastIndex(), 0);
}

TEST_F(AutoSaveTest, AFailingSaveIsLoggedAndTheNextNoticeTriesAgain) {
    Engine::Testing::Host& host = Boot();
    host.Step();
    DataEntry<int>("level", 0).V(1);
    // A file where the root folder should be: the folder cannot be made.
    std::ofstream(data_ / "TavroGames") << "in the way";
    Application::NotifyFocus(false);
    // The exception ends in the log and does not leave NotifyFocus, which would otherwise fail the
    // test.
    EXPECT_EQ(host.LogLinesContaining("filesystem_error", Engine::LogType::Exception).size(), 1u);

    fs::remove(data_ / "TavroGames");
    Application::NotifyFocus(false);
    EXPECT_EQ(SavedFiles(), 1);
}

}  // namespace
