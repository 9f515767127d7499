// The scaled GUI host and the notification overlay drawn with it.

#include <gtest/gtest.h>

#include <string>

#include "core/IMGUIScaler.h"
#include "core/NotificationManager.h"
#include "engine/Lifetime.h"
#include "engine/Player.h"
#include "engine/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/GuiHost.h"
#include "engine/testing/Host.h"

namespace Tavro::Core {
namespace {

/// A headless host whose frames also run the GUI passes, as the window player's do.
class HostWithGui : public ::testing::Test {
protected:
    // The hook captures this and runs in the GUI phase of a frame, so a plain host.Step() is
    // enough to drive the GUI callbacks. The 1080 by 1920 size set here is what the expected
    // scales and positions below rest on.
    HostWithGui()
        : platform(Engine::PlatformOptions{Engine::PlatformMode::Headless, 1080, 1920}), gui(platform) {
        hook = Engine::Player::AddPhaseHook(Engine::FramePhase::Gui, 0, [this] {
            gui.Frame(1.0f / 64.0f, [](Engine::GuiHost& h) {
                Engine::Player::RunOnGUI([&h] { h.BeginPass(); });
                h.EndPass();
            });
        });
    }
    // The destructor body runs before the members are destroyed, so the hook is gone before the
    // GUI host it uses.
    ~HostWithGui() override { Engine::Player::RemovePhaseHook(hook); }

    // The order of these members matters: gui is built from platform, so platform must be declared
    // first and is destroyed after it.
    Engine::Testing::Host host;
    Engine::Platform platform;
    Engine::GuiHost gui;
    std::uint64_t hook = 0;
};

TEST(IMGUIScalerFit, FitsByWidthUpToTheReferenceAspectAndByHeightBeyond) {
    struct Case {
        int w, h;
        float scale, areaW, areaH;
    };
    // The reference is 450 by 720, an aspect of 0.625. 1080x1920 is narrower, so the scale is 1080
    // / 450 = 2.4 and the height 1920 / 2.4 = 800. 1440x1080 is wider, so the scale is 1080 / 720
    // = 1.5 and the width 1440 / 1.5 = 960. 900x1440 has the same aspect, and both ways give 2.
    for (const Case c : {Case{1080, 1920, 2.4f, 450, 800}, Case{1440, 1080, 1.5f, 960, 720},
                         Case{900, 1440, 2.0f, 450, 720}}) {
        const IMGUIScaler::Fit fit = IMGUIScaler::FitScreen(c.w, c.h, 450, 720);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.areaWidth, c.areaW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.areaHeight, c.areaH) << c.w << "x" << c.h;
    }
}

using IMGUIScalerHost = HostWithGui;

TEST_F(IMGUIScalerHost, CallsBackWithTheReferenceAndClosesWhenAsked) {
    int calls = 0;
    int seenW = 0, seenH = 0;
    IMGUIScaler* scaler = IMGUIScaler::Create("Probe", 450, 720, [&](int w, int h) {
        seenW = w;
        seenH = h;
        // Returns true on the second call, which asks the scaler to close.
        return ++calls == 2;
    });
    EXPECT_EQ(scaler->gameObject()->name, "OnGUIHelper - Probe");
    // Held as a Ref because the object is destroyed later, and a Ref can then still be asked
    // whether it is null.
    Engine::Ref<Engine::GameObject> object = scaler->gameObject();
    host.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenW, 450);
    EXPECT_EQ(seenH, 720);
    EXPECT_FLOAT_EQ(scaler->scale, 2.4f);
    // The second callback returns true and the object is gone by the end of this step. The step
    // after it must not call back again.
    host.Step();
    EXPECT_TRUE(object.IsNull());
    host.Step();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace Tavro::Core

namespace Tavro::Notification {
namespace {

using Notifications = Core::HostWithGui;

TEST_F(Notifications, FirstUseMakesTheKeptManagerAndItsHost) {
    NotificationManager::AddNotification("hello", 1.0f);
    EXPECT_EQ(host.LogLinesContaining("[NotificationManager] Initialized", Engine::LogType::Info).size(), 1u);
    NotificationManager& manager = NotificationManager::Instance();
    EXPECT_EQ(manager.gameObject()->name, "NotificationManager");
    // Must stop the test here if there is no scaler, since the next line goes through it.
    ASSERT_TRUE(manager.scaler);
    EXPECT_EQ(manager.scaler->gameObject()->name, "OnGUIHelper - Notification");
    NotificationManager::AddNotification("again", 1.0f);
    // Still one line in the log, so the second notification reused the first manager.
    EXPECT_EQ(host.LogLinesContaining("[NotificationManager] Initialized", Engine::LogType::Info).size(), 1u);
}

TEST(NotificationsAcrossLoads, ManagerAndItsHostSurviveASceneLoad) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/core/assets";
    Engine::Testing::Host host(options);
    // Five seconds is far longer than the single step below, so the window cannot expire and blur
    // the result.
    NotificationManager::AddNotification("kept", 5.0f);
    const Engine::Ref<NotificationManager> manager = &NotificationManager::Instance();
    const Engine::Ref<Core::IMGUIScaler> scaler = manager->scaler;
    // An ordinary object for contrast: its loss proves that the load really cleared the scene,
    // without which the survival of the other two would say nothing.
    const Engine::Ref<Engine::GameObject> plain = Engine::GameObject::Create("scene object");
    ASSERT_TRUE(host.LoadScene("Blank"));
    host.Step();
    EXPECT_TRUE(plain.IsNull());
    EXPECT_FALSE(manager.IsNull());
    EXPECT_FALSE(scaler.IsNull());
    EXPECT_EQ(manager->notificationWindows.size(), 1u);
}

TEST_F(Notifications, BoxSizeFollowsTheLinesOfThirtyCodePoints) {
    struct Case {
        std::string message;
        float width, height;
        std::string::size_type breakAt;
    };
    std::string accented;
    for (int i = 0; i < 35; ++i) accented += "\xC3\xA9";  // é: two bytes, one character
    // Each character adds 10 to the width up to 30 characters, and each line is 20 high: "short"
    // gives 50 by 20, and 35 letters give 300 by 40. The accented text has 70 bytes, and its break
    // after 30 characters falls at byte 60; counting bytes would put it at 30.
    const Case cases[] = {
        {std::string(35, 'a'), 300, 40, 30},
        {std::string(30, 'a'), 300, 20, std::string::npos},
        {"short", 50, 20, std::string::npos},
        {accented, 300, 40, 60},
    };
    for (const Case& c : cases) {
        NotificationManager::AddNotification(c.message, 1.0f);
        // New windows go to the front, so those left from earlier cases do not matter.
        const NotificationWindow& window = NotificationManager::Instance().notificationWindows.front();
        EXPECT_EQ(window.rect.width, c.width) << c.message;
        EXPECT_EQ(window.rect.height, c.height) << c.message;
        EXPECT_EQ(window.message.find('\n'), c.breakAt) << c.message;
        // The line break is inserted and replaces nothing, so a broken message grows by exactly
        // one byte.
        EXPECT_EQ(window.message.size(), c.message.size() + (c.breakAt == std::string::npos ? 0 : 1));
    }
}

TEST_F(Notifications, BoxesStackNewestFirstAtTheRightEdgeAndExpire) {
    NotificationManager::AddNotification(std::string(40, 'b'), 0.05f);  // 40 high
    NotificationManager::AddNotification("twenty", 10.0f);               // 20 high, newest
    host.Step();
    const auto& windows = NotificationManager::Instance().notificationWindows;
    ASSERT_EQ(windows.size(), 2u);
    // Boxes are placed in scaled units, so the right edge is the screen width divided by the
    // scale. At 1080x1920 the 350 by 700 reference fits by height, which gives 1080 / (1920 / 700)
    // = 393.75.
    const float right = static_cast<float>(Engine::Screen::Width()) /
                        Core::IMGUIScaler::FitScreen(Engine::Screen::Width(), Engine::Screen::Height(), 350, 700).scale;
    EXPECT_FLOAT_EQ(windows[0].rect.y, 0.0f);
    // The newest box takes the top 20 units, and the older one starts 11 below it.
    EXPECT_FLOAT_EQ(windows[1].rect.y, 31.0f);
    // "twenty" has six characters and is 60 wide, while the older text fills the full 300.
    EXPECT_FLOAT_EQ(windows[0].rect.x, right - 60.0f);
    EXPECT_FLOAT_EQ(windows[1].rect.x, right - 300.0f);

    host.Step(2);  // 3 frames of 1/64 s: 0.047 s of 0.05
    EXPECT_EQ(windows.size(), 2u);
    // The fourth frame brings the time to 0.0625 s, past the 0.05 s of the older box, while the
    // newer one has 10 s and stays.
    host.Step();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].message, "twenty");
}

}  // namespace
}  // namespace Tavro::Notification
