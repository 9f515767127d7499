/*
 * Drives the developer console as a user would, with simulated taps, typing and frames on an
 * engine host without a real screen. The fixture supplies access settings, starts host and GUI
 * driver, and fetches the console; tests then observe its counters, stored flags, log lines and
 * recording tabs. Unlocking runs from ten taps on a hidden button through a code field to a stored
 * login, after which the same button toggles the panel. Host, logger, access state and build
 * settings are reset between tests because they are shared beyond the fixture.
 */
#include "devui/DevUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "GuiDriver.h"
#include "devui/BuildSettings.h"
#include "devui/DevUIAccess.h"
#include "devui/DevUIUtils.h"
#include "devui/IMGUIScaler.h"
#include "devui/Logger.h"
#include "devui/MainTab.h"
#include "devui/PerformanceTab.h"
#include "devui/SceneTab.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/StoredSettings.h"
#include "engine/testing/Host.h"

namespace {

namespace fs = std::filesystem;
using Engine::Vector2;
using Tavro::DevelopmentUI::DevUI;
using Tavro::DevelopmentUI::DevUIAccess;
using Tavro::DevelopmentUI::DevUITabBase;
using Tavro::DevelopmentUI::Logger;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// A 700 x 1400 screen draws the 350 x 700 console at scale 2: a GUI point is twice its reference point.
constexpr int kScreenWidth = 700;
constexpr int kScreenHeight = 1400;
constexpr float kScale = 2.0f;
Vector2 At(float referenceX, float referenceY) { return {referenceX * kScale, referenceY * kScale}; }
// The middle of the 50 x 50 button in the top left corner, in reference points.
const Vector2 kHiddenButton = At(25.0f, 25.0f);
// Twenty of these frames make the one-second pause used below.
constexpr float kFrame = 0.05f;

// Binary mode keeps line ends as they were written. A file that cannot be opened gives an empty
// text, which then fails the comparison at the caller.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Remembers the sizes its OnGUI was given.
class RecordingTab final : public DevUITabBase {
public:
    void OnGUI(int width, int height) override {
        ++draws;
        lastWidth = width;
        lastHeight = height;
    }
    int draws = 0;
    int lastWidth = 0;
    int lastHeight = 0;
};

class DevUITest : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }

    // Tears down what an earlier start left, so a test can call it again with another mode. The
    // build settings are in place before the host and console exist, so the console meets them
    // from its first frame.
    void Start(bool editor, int passesPerFrame = 1) {
        gui_.reset();
        Logger::ResetForTests();
        host_.reset();
        DevUIAccess::ResetForTests();
        Tavro::DevelopmentUI::DevUIBuildSettings settings;
        settings.accessPassPhrase = "testpassphrase-20chr";
        settings.accessSalt = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc};
        settings.accessHash = "VzS30mwGTopDf+qzx/45s79nWAZce44wbmIUYMGncGU=";  // of "12345678"
        Tavro::DevelopmentUI::BuildSettings::Set(settings);
        Engine::Testing::HostOptions options;
        options.editor = editor;
        options.screenWidth = kScreenWidth;
        options.screenHeight = kScreenHeight;
        host_ = std::make_unique<Engine::Testing::Host>(options);
        gui_ = std::make_unique<DevUITesting::GuiDriver>(kScreenWidth, kScreenHeight, passesPerFrame);
        // Fetched anew on each start, since the previous pointer belonged to the host that was
        // just destroyed.
        console_ = &DevUI::Instance();
        // Components start in the frame after they are made; the first drawn frame lays the widgets out.
        Frames(2);
    }

    // The GUI driver goes first because it works on the running host; the settings are cleared
    // last so that they do not reach other tests.
    void TearDown() override {
        gui_.reset();
        Logger::ResetForTests();
        host_.reset();
        DevUIAccess::ResetForTests();
        Tavro::DevelopmentUI::BuildSettings::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) gui_->Frame(kFrame);
    }
    void Taps(int count, Vector2 where = kHiddenButton) {
        for (int i = 0; i < count; ++i) gui_->Tap(where, 0.1f);
    }
    RecordingTab& AddRecording(const std::string& name, bool force = false) {
        auto tab = std::make_unique<RecordingTab>();
        // Taken before the move, which leaves the local pointer empty and hands the tab to the
        // console.
        RecordingTab& ref = *tab;
        console_->AddTab(name, std::move(tab), force);
        return ref;
    }

    std::unique_ptr<Engine::Testing::Host> host_;
    std::unique_ptr<DevUITesting::GuiDriver> gui_;
    // Not owned here; valid while host_ lives.
    DevUI* console_ = nullptr;
};

// [unlock] --------------------------------------------------------------------------------------------------------

TEST_F(DevUITest, ConsoleAndItsHostAreKeptAcrossLoadsUnderTheirNames) {
    EXPECT_EQ(console_->gameObject()->name, "DevUI");
    EXPECT_EQ(&DevUI::Instance(), console_);
    auto* host = Engine::FindFirst<Tavro::DevelopmentUI::IMGUIScaler>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name, "OnGUIHelper - DevConsole");
    EXPECT_EQ(host->referenceResolutionX, 350);
    EXPECT_EQ(host->referenceResolutionY, 700);
    // A screen of 700 x 1400 over the 350 x 700 reference gives 2 in both directions.
    EXPECT_FLOAT_EQ(host->scale, kScale);
    EXPECT_EQ(host_->LogLinesContaining("[DevUI] Initialized", Engine::LogType::Info).size(), 1u);
}

TEST_F(DevUITest, NineQuickTapsThenASecondsPauseCountOnlyTheNextTap) {
    Taps(9);
    EXPECT_EQ(console_->TapCounter(), 9);
    // 20 frames of 0.05 seconds. The count is judged by the pause before a tap, so the tenth tap
    // starts over at 1 instead of completing the row.
    Frames(20);
    Taps(1);
    EXPECT_EQ(console_->TapCounter(), 1);
}

TEST_F(DevUITest, TenTapsShowTheFieldAndTheRightCodeUnlocksOnceAndStartsTheLog) {
    const Vector2 field = At(100.0f, 64.0f);        // 200 wide, just below the hidden button
    const Vector2 hideField = At(100.0f, 180.0f);   // the empty 200 x 200 button below the field
    Taps(10);
    EXPECT_EQ(console_->TapCounter(), 10);
    Taps(3);  // no longer counted, and the field stays however long the pause
    Frames(20);
    EXPECT_EQ(console_->TapCounter(), 10);
    // Tapping this area closes the field and clears the counter, so the unlock below needs ten
    // fresh taps.
    Taps(1, hideField);
    EXPECT_EQ(console_->TapCounter(), 0);

    Taps(10);
    // The field must get the focus first, otherwise the typed characters would not arrive in it.
    Taps(1, field);
    gui_->Type("1234567");
    Frames(1);
    EXPECT_FALSE(DevUI::LoggedIn());
    gui_->Type("8");
    // More frames than needed, to show that the login is logged once and not again while the field
    // still holds the right code.
    Frames(3);
    EXPECT_TRUE(DevUI::LoggedIn());
    EXPECT_EQ(Engine::StoredSettings::GetInt("com.tavrogames.devuiloggedin"), 1);
    EXPECT_EQ(host_->LogLinesContaining("[DevUI] Logged In", Engine::LogType::Info).size(), 1u);
    EXPECT_THAT(ReadAll(fs::path(host_->DataPath()) / "TavroGames" / "Logs" / "log.txt"),
                StartsWith("[Logger] Init\n"));

    // Unlocked, the hidden button toggles the stored visibility.
    EXPECT_FALSE(DevUI::Visible());
    Taps(1);
    EXPECT_TRUE(DevUI::Visible());
    EXPECT_EQ(Engine::StoredSettings::GetInt("com.tavrogames.devuivisible"), 1);
}

// The same check values as in the access tests, reached here through the console's own settings.
TEST_F(DevUITest, EncryptUsesTheBuildsAccessSettings) {
    EXPECT_EQ(DevUI::Encrypt("12345678"), "VzS30mwGTopDf+qzx/45s79nWAZce44wbmIUYMGncGU=");
    EXPECT_EQ(DevUI::Encrypt(""), "bOMaIxBXXoXGB3Nfr6rFMw==");
}

TEST_F(DevUITest, DevelopmentModeTogglesThePanelFromTheStart) {
    // The editor counts as logged in, so no code is typed and the first tap already toggles the
    // panel.
    Start(true);
    RecordingTab& tab = AddRecording("A");
    Taps(1);
    EXPECT_TRUE(DevUI::Visible());
    Frames(1);
    EXPECT_GT(tab.draws, 0);
    Taps(1);
    // Remembers the count after hiding; an unchanged value two frames later proves that the tab is
    // no longer drawn.
    const int draws = tab.draws;
    Frames(2);
    EXPECT_EQ(tab.draws, draws);
}

// [tabs] ----------------------------------------------------------------------------------------------------------

TEST_F(DevUITest, AddTabKeepsATakenNameUnlessForcedAndRemoveMovesTheLastNameIntoThePlace) {
    RecordingTab& a = AddRecording("A");
    RecordingTab& b = AddRecording("B");
    AddRecording("C");
    // Without force a taken name leaves the stored tab alone, so this new one has no effect.
    AddRecording("A");
    EXPECT_THAT(console_->Tabs(), ElementsAre("A", "B", "C"));
    EXPECT_EQ(console_->FindTab("A"), &a);

    // Forcing removes the old A first: C, the last name, moves into its place and gives C, B, and
    // the new A is then appended.
    RecordingTab& replaced = AddRecording("A", true);
    EXPECT_THAT(console_->Tabs(), ElementsAre("C", "B", "A"));
    EXPECT_EQ(console_->FindTab("A"), &replaced);

    console_->Remove("missing");
    console_->Remove(a);  // no longer stored
    EXPECT_THAT(console_->Tabs(), ElementsAre("C", "B", "A"));
    // The last name A moves into B's place, which leaves C, A rather than closing the gap in
    // order.
    console_->Remove(b);
    EXPECT_THAT(console_->Tabs(), ElementsAre("C", "A"));
    EXPECT_FALSE(console_->HasTab("B"));
    EXPECT_TRUE(console_->HasTab("C"));
    console_->RemoveAllTabs();
    EXPECT_TRUE(console_->Tabs().empty());
    EXPECT_FALSE(console_->HasTab("A"));
}

TEST_F(DevUITest, SelectedTabDrawsBelowTheButtonAndASelectionPastTheEndIsClamped) {
    // Sets both flags directly, so this test skips the tapping and typing.
    DevUI::SetLoggedIn(true);
    DevUI::SetVisible(true);
    RecordingTab& a = AddRecording("A");
    RecordingTab& b = AddRecording("B");
    RecordingTab& c = AddRecording("C");
    Frames(2);
    EXPECT_GT(a.draws, 0);
    EXPECT_EQ(a.lastWidth, 350);
    EXPECT_EQ(a.lastHeight, 518);  // 700 - the 50 of the button - 132 of the tab row
    // Only the selected tab is drawn; the other two stay untouched.
    EXPECT_EQ(b.draws + c.draws, 0);

    // The row of four cells starts 100 below the panel's top at 50; C is the third cell.
    Taps(1, At(350.0f * 2.5f / 4.0f, 50.0f + 100.0f + 12.0f));
    ASSERT_EQ(console_->CurrentTabIdx(), 2);
    Frames(1);
    EXPECT_GT(c.draws, 0);

    // Leaves index 2 pointing past the two remaining tabs. The next draw clamps it to 1 and shows
    // B in that same frame.
    console_->Remove("C");
    const int before = b.draws;
    Frames(1);
    EXPECT_EQ(console_->CurrentTabIdx(), 1);
    EXPECT_EQ(b.draws, before + 1);
}

TEST_F(DevUITest, ConsoleDrawsOnePassPerFrame) {
    // Three GUI passes per frame would give 15 draws in 5 frames if the console did not limit
    // itself to one.
    Start(true, 3);
    DevUI::SetVisible(true);
    RecordingTab& tab = AddRecording("A");
    Frames(5);
    EXPECT_EQ(tab.draws, 5);
}

TEST_F(DevUITest, DefaultTabsAreAddedOnceAndKeepTheirState) {
    Tavro::DevelopmentUI::DevUIUtils::AddDefaultTabs();
    DevUITabBase* performance = console_->FindTab("Performance");
    Tavro::DevelopmentUI::DevUIUtils::AddDefaultTabs();
    EXPECT_THAT(console_->Tabs(), ElementsAre("Main", "Performance", "Scene", "Logs"));
    // The same address shows that the second call kept the existing tab, and with it its state,
    // instead of replacing it.
    EXPECT_EQ(console_->FindTab("Performance"), performance);
    // Every default tab draws without failing.
    DevUI::SetLoggedIn(true);
    DevUI::SetVisible(true);
    for (int i = 0; i < 4; ++i) {
        // Taps the middle of each of the four cells, at 43.75, 131.25, 218.75 and 306.25 across;
        // 162 is the panel top 50 plus 100 down to the row plus 12 into it.
        Taps(1, At(350.0f * (0.5f + static_cast<float>(i)) / 4.0f, 162.0f));
        EXPECT_EQ(console_->CurrentTabIdx(), i);
    }
    // Checked after the four tabs were shown, because a failure while drawing would appear in the
    // log and not as an exception in the test.
    EXPECT_TRUE(host_->LogLinesContaining("", Engine::LogType::Exception).empty());
    EXPECT_TRUE(host_->LogLinesContaining("", Engine::LogType::Error).empty());
}

}  // namespace
