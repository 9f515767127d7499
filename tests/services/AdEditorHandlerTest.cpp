/*
 * Runs the authored service scene in its editor setup, clicks the buttons of the fake ad popups
 * and checks the flags and callbacks of AdService. The fixture builds the host first, so that
 * SetUp can fetch the service from its singleton and cast its handler. A show puts up a popup, a
 * click closes it, and the close travels back through the handler to the service; some buttons
 * drop the callback, and then the service stays in its showing state until its own timeout. The
 * last test loads the same assets without the editor flag and checks the calls made to the
 * platform network.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/services/AdsBackend.h"
#include "engine/testing/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/AdEditorHandler.h"
#include "services/AdService.h"
#include "services/DeviceAdHandler.h"
#include "services/FakeAdPopup.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tavro::Services::AdEditorHandler;
using Tavro::Services::AdService;
using Tavro::Services::FakeAdPopup;

constexpr float kDt = 0.25f;

// The authored service template, in the editor: the ads service runs over AdEditorHandler and its popups.
Engine::Testing::HostOptions EditorOptions() {
    Engine::Testing::HostOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    options.editor = true;
    options.dt = kDt;
    return options;
}

// Buttons of the first popup found, or an empty vector with no popup, so that a size check fails
// instead of a null pointer being followed.
std::vector<Engine::Button*> PopupButtons() {
    FakeAdPopup* popup = Engine::FindFirst<FakeAdPopup>();
    return popup ? popup->gameObject()->GetComponentsInChildren<Engine::Button>() : std::vector<Engine::Button*>{};
}

class AdEditorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = AdService::Instance();
        ASSERT_NE(service, nullptr);
        handler = dynamic_cast<AdEditorHandler*>(service->handler.Get());
        ASSERT_NE(handler, nullptr);
    }

    // Steps until the service's flags say no full-screen ad shows; the frames it took, or -1.
    int FramesUntilClosed(int maxFrames = 40) {
        // 40 frames at 0.25 s are 10 s, far below the 60 s timeout, so a close seen here comes
        // from the popup and not from the watchdog.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            host.Step(1);
            if (!service->ShowingAd()) return frame;
        }
        return -1;
    }

    Engine::Testing::Host host{EditorOptions()};
    AdService* service = nullptr;
    AdEditorHandler* handler = nullptr;
};

TEST_F(AdEditorHandlerTest, EveryTenthAvailabilityQueryOfEitherKindAnswersNoAd) {
    // The counter is static and outlives a test, so it is reset to make the tenth query land where
    // expected.
    AdEditorHandler::counter = 0;
    std::vector<int> refused;
    for (int query = 1; query <= 20; ++query) {
        // Inter for the first ten, then alternating, so both kinds share one count.
        const bool inter = query <= 10 || query % 2 == 1;
        const bool ready = inter ? handler->HasInter() : handler->HasRewarded();
        if (!ready) refused.push_back(query);
    }
    EXPECT_THAT(refused, ElementsAre(10, 20));
    EXPECT_THAT(host.LogLinesContaining("[AdEditorHandler]", Engine::LogType::Info),
                ElementsAre("[AdEditorHandler] No Inter", "[AdEditorHandler] No Rewarded"));
}

TEST_F(AdEditorHandlerTest, TheInterstitialPopupsFirstButtonClosesAfterADelayWithTheCallback) {
    // Counting from zero, the availability check made by this show cannot be the tenth one, which
    // would refuse it.
    AdEditorHandler::counter = 0;
    int closed = 0;
    ASSERT_TRUE(service->ShowInter([&] { ++closed; }));
    FakeAdPopup* popup = Engine::FindFirst<FakeAdPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<Engine::Canvas>()->sortingOrder, 9999);
    const auto buttons = PopupButtons();
    ASSERT_EQ(buttons.size(), 2u);

    ASSERT_TRUE(buttons[0]->Click());
    EXPECT_FALSE(buttons[0]->interactable);
    EXPECT_FALSE(buttons[1]->interactable);
    EXPECT_EQ(closed, 0);
    // 0.5 to 1 s at a quarter second a frame.
    const int frames = FramesUntilClosed();
    // 0.5 s / 0.25 s gives at least 2 frames; 1 s gives 4, with one more allowed.
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(closed, 1);
    host.Step(1);
    EXPECT_EQ(Engine::FindFirst<FakeAdPopup>(), nullptr);
}

TEST_F(AdEditorHandlerTest, TheInterstitialPopupsSecondButtonLosesTheCallbackAndTheWatchdogCloses) {
    AdEditorHandler::counter = 0;
    int closed = 0;
    host.Step(1);
    ASSERT_TRUE(service->ShowInter([&] { ++closed; }));
    ASSERT_TRUE(PopupButtons().at(1)->Click());
    host.Step(1);
    EXPECT_EQ(Engine::FindFirst<FakeAdPopup>(), nullptr);
    EXPECT_TRUE(service->ShowingInter());

    // 60 s is 240 frames; the show's own frame counts as one and another was stepped above, which
    // leaves 238.
    host.Step(static_cast<int>(60.0f / kDt) - 2);
    EXPECT_FALSE(service->ShowingInter());
    EXPECT_EQ(closed, 1);
}

struct RewardedButtonCase {
    int button;
    std::vector<bool> callbacks;  // empty: the popup goes without calling back
};

class AdEditorRewardedTest : public AdEditorHandlerTest, public ::testing::WithParamInterface<RewardedButtonCase> {};

TEST_P(AdEditorRewardedTest, EachRewardedButtonClosesAsAuthored) {
    const RewardedButtonCase& c = GetParam();
    AdEditorHandler::counter = 0;
    std::vector<bool> callbacks;
    ASSERT_TRUE(service->ShowRewarded([&](bool watched) { callbacks.push_back(watched); }));
    const auto buttons = PopupButtons();
    ASSERT_EQ(buttons.size(), 3u);

    ASSERT_TRUE(buttons[static_cast<std::size_t>(c.button)]->Click());
    for (Engine::Button* button : buttons) EXPECT_FALSE(button->interactable);
    // 1.25 s outlasts the popup's delay but is far from the rewarded timeout, so the button
    // without a callback still leaves the service showing.
    host.Step(5);
    EXPECT_EQ(Engine::FindFirst<FakeAdPopup>(), nullptr);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(service->ShowingRewarded(), c.callbacks.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, AdEditorRewardedTest,
                         ::testing::Values(RewardedButtonCase{0, {false}}, RewardedButtonCase{1, {true}},
                                           RewardedButtonCase{2, {}}),
                         [](const auto& info) { return "Button" + std::to_string(info.param.button); });

TEST_F(AdEditorHandlerTest, TheBannerIsARootCopyUntilHidden) {
    service->ShowBanner();
    ASSERT_TRUE(handler->bannerAdPopup);
    EXPECT_TRUE(handler->bannerAdPopup->activeInHierarchy());
    EXPECT_EQ(handler->bannerAdPopup->transform()->parent(), nullptr);
    EXPECT_EQ(service->GetBannerHeight(), 192.0f);

    service->HideBanner();
    // The handle tests false only once the object is destroyed, which is given one frame to
    // happen.
    host.Step(1);
    EXPECT_FALSE(handler->bannerAdPopup);
}

// On a device the authored template runs the ads over the platform's network.
TEST(AuthoredAdsTemplateTest, OnADeviceAdsGoToThePlatformNetwork) {
    // The editor option keeps its default here, and the service must then run over
    // DeviceAdHandler.
    Engine::Testing::HostOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    Engine::Testing::Host host(options);
    AdService* service = AdService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_NE(dynamic_cast<Tavro::Services::DeviceAdHandler*>(service->handler.Get()), nullptr);

    int closed = 0;
    EXPECT_TRUE(service->ShowInter([&] { ++closed; }));
    service->ShowBanner();
    // No frame has been stepped, so the close must come during the calls themselves.
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(Engine::AdsBackend::Simulated().Calls(),
                ElementsAre("interstitial ready?", "show interstitial", "show banner"));
    EXPECT_THAT(host.LogLinesContaining("", Engine::LogType::Error), IsEmpty());
}

}  // namespace
