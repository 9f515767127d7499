/*
 * Tests AdService against scripted back ends, so that a test decides whether an ad is ready and
 * when it closes. MakeAdService builds the service around a chosen handler type, ties it to an
 * AdRecord that counts shows and closes, and can hand back the handler. ScriptedAdHandler keeps
 * the close callbacks of its shows in inters and rewardeds, and a test calls them by index to
 * close in time, late or twice. Time is moved by host.Step, so timeouts are counted in frames. The
 * groups cover refused shows, closes by the back end, the watchdog that ends stuck ads, and
 * overlapping shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTestRig.h"
#include "TestServices.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"
#include "services/AdEditorLogHandler.h"
#include "services/AdService.h"
#include "services/CommonKeys.h"
#include "services/FakeAdPopup.h"
#include "services/ParameterMap.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ServicesTest::AdRecord;
using ServicesTest::MakeAdService;
using ServicesTest::ScriptedAdHandler;
using Tavro::Services::AdService;
using Tavro::Services::CommonKeys;
using Tavro::Services::ParameterMap;

// The watchdog logs this line as an error when it closes an ad itself, so counting it tells a
// forced close from a normal one.
constexpr const char* kWatchdogLine = "[AdService] Callback Error Handler called the callback";

Engine::Testing::HostOptions Options(float dt, bool editor = false) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = CUBEHOOK_SERVICES_TEST_ASSETS;
    options.dt = dt;
    options.editor = editor;
    return options;
}

std::size_t WatchdogFirings(const Engine::Testing::Host& host) {
    return host.LogLinesContaining(kWatchdogLine, Engine::LogType::Error).size();
}

// -- Refusals --------------------------------------------------------------------------------------------------

enum class Backing { SkipRule, NotReady, NoHandler, NotAnAdHandler };

// line is the info log expected after the Params line; inter selects which of the two show calls
// the case makes.
struct RefusalCase {
    const char* name;
    Backing setup;
    bool inter;
    const char* line;
};

// Builds a service that must refuse, each setup for its own reason: no handler at all, a component
// that is not an ad handler, a rule that skips, or a back end with nothing ready.
AdService* MakeRefusingService(Backing setup, AdRecord& record) {
    switch (setup) {
        case Backing::NoHandler: return MakeAdService<void>(record);
        case Backing::NotAnAdHandler: return MakeAdService<ServicesTest::ProbeHandler>(record);
        case Backing::SkipRule:
        case Backing::NotReady: break;
    }
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    if (setup == Backing::SkipRule)
        service->adRuleHandler = service->gameObject()->AddComponent<ServicesTest::SkipEveryInter>();
    // Ready for SkipRule, so that only the rule can be the cause of the refusal; not ready for
    // NotReady.
    backend->interReady = backend->rewardedReady = setup != Backing::NotReady;
    return service;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A refused interstitial closes inside the call; a refused rewarded ad only answers false. Nothing is left
// running that could fire later.
TEST_P(RefusalTest, ARefusedAdAnswersFalseAtOnceAndLeavesNothingRunning) {
    const RefusalCase& c = GetParam();
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    AdService* service = MakeRefusingService(c.setup, record);
    // Making a service without a back end logs an error; clearing leaves the log to what the show
    // call writes.
    host.ClearLog();

    bool shown = false;
    if (c.inter) {
        shown = service->ShowInter([&] { ++record.interCallbacks; });
        // The count is read before any frame is stepped, which proves the callback ran inside
        // ShowInter.
        EXPECT_EQ(record.interCallbacks, 1);
        EXPECT_THAT(host.LogLinesContaining("[AdService]", Engine::LogType::Info),
                    ElementsAre("[AdService] Show Inter Params: ", c.line));
    } else {
        shown = service->ShowRewarded(ParameterMap::New().Set(CommonKeys::LevelNo, 4),
                                      [&](bool watched) { record.rewardedCallbacks.push_back(watched); });
        EXPECT_THAT(record.rewardedCallbacks, IsEmpty());
        EXPECT_THAT(host.LogLinesContaining("[AdService]", Engine::LogType::Info),
                    ElementsAre("[AdService] Show Rewarded Params: level_no_common_key:4, ", c.line));
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(service->ShowingAd());
    EXPECT_EQ(record.interShown + record.rewardedShown, 0);

    // 400 frames at 0.5 s are 200 s, past both the 60 s and the 90 s timeout, so a watchdog left
    // running would show up here.
    host.Step(400);
    EXPECT_EQ(WatchdogFirings(host), 0u);
    EXPECT_EQ(record.interCallbacks, c.inter ? 1 : 0);
    EXPECT_EQ(record.interClosed + record.rewardedClosed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"InterSkippedByTheRule", Backing::SkipRule, true, "[AdService] Skip Inter"},
                      RefusalCase{"InterNotReady", Backing::NotReady, true, "[AdService] No Inter"},
                      RefusalCase{"InterWithoutHandler", Backing::NoHandler, true, "[AdService] No Inter"},
                      RefusalCase{"InterWithoutAdHandler", Backing::NotAnAdHandler, true, "[AdService] No Inter"},
                      RefusalCase{"RewardedNotReady", Backing::NotReady, false, "[AdService] No Rewarded"},
                      RefusalCase{"RewardedWithoutHandler", Backing::NoHandler, false, "[AdService] No Rewarded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdServiceTest, WithoutABackEndTheWakeUpIsLoggedAndEveryQueryAnswersNoAd) {
    for (Backing setup : {Backing::NoHandler, Backing::NotAnAdHandler}) {
        Engine::Testing::Host host(Options(0.5f));
        AdRecord record;
        AdService* service = MakeRefusingService(setup, record);
        EXPECT_THAT(host.LogLinesContaining("[AdService] No ads back end", Engine::LogType::Error).size(), 1u);
        EXPECT_FALSE(service->HasInter());
        EXPECT_FALSE(service->HasRewarded());
        EXPECT_EQ(service->GetBannerHeight(), 0.0f);
        // With no back end the flag must stay down, and hiding must cope with having nothing to
        // hide.
        service->ShowBanner();
        EXPECT_FALSE(service->ShowingBanner());
        service->HideBanner();
    }
}

TEST(AdServiceTest, TheBannerFlagGuardsTheBackEnd) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);

    // Five calls go in and two come out: a hide with nothing shown, a repeated show and a repeated
    // hide stop at the flag.
    service->HideBanner();
    service->ShowBanner();
    service->ShowBanner();
    EXPECT_TRUE(service->ShowingBanner());
    service->HideBanner();
    service->HideBanner();
    EXPECT_FALSE(service->ShowingBanner());
    EXPECT_THAT(backend->calls, ElementsAre("show banner", "hide banner"));
    // The height does not depend on the flag: it is still answered after the banner is hidden.
    EXPECT_EQ(service->GetBannerHeight(), 42.0f);
}

// -- Back ends that answer -------------------------------------------------------------------------------------

TEST(AdServiceTest, ABackEndClosingInsideTheShowCallCompletesEachShowOnce) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    // AdEditorLogHandler calls back before its show returns, so the service needs its flag,
    // callback and watchdog in place before it calls the back end; a flag set afterwards would
    // stay up.
    AdService* service = MakeAdService<Tavro::Services::AdEditorLogHandler>(record);

    EXPECT_TRUE(service->ShowInter([&] { ++record.interCallbacks; }));
    EXPECT_TRUE(service->ShowRewarded(ParameterMap::New().Set(CommonKeys::LevelNo, 3),
                                      [&](bool watched) { record.rewardedCallbacks.push_back(watched); }));

    EXPECT_EQ(record.interCallbacks, 1);
    EXPECT_THAT(record.rewardedCallbacks, ElementsAre(true));
    EXPECT_EQ(record.interShown, 1);
    EXPECT_EQ(record.interClosed, 1);
    EXPECT_EQ(record.rewardedShown, 1);
    EXPECT_EQ(record.rewardedClosed, 1);
    EXPECT_FALSE(service->ShowingAd());
    EXPECT_THAT(host.LogLinesContaining("[AdEditorLogHandler]", Engine::LogType::Info),
                ElementsAre("[AdEditorLogHandler] ShowInter Params: ",
                            "[AdEditorLogHandler] ShowRewarded Params: level_no_common_key:3, "));
    // The watchdogs went with the closes.
    host.Step(400);
    EXPECT_EQ(WatchdogFirings(host), 0u);
}

TEST(AdServiceTest, ASecondCloseFromTheBackEndChangesNothing) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    service->ShowInter([&] { ++record.interCallbacks; });
    service->ShowRewarded([&](bool watched) { record.rewardedCallbacks.push_back(watched); });
    ASSERT_TRUE(service->ShowingInter() && service->ShowingRewarded());

    backend->inters.at(0)();
    backend->rewardeds.at(0)(false);
    host.Step(3);
    // The same stored callbacks are called again after their shows ended. The rewarded one now
    // says true, yet the recorded answer stays false.
    backend->inters.at(0)();
    backend->rewardeds.at(0)(true);

    EXPECT_EQ(record.interCallbacks, 1);
    EXPECT_THAT(record.rewardedCallbacks, ElementsAre(false));
    EXPECT_EQ(record.interClosed, 1);
    EXPECT_EQ(record.rewardedClosed, 1);
    host.Step(400);
    EXPECT_EQ(WatchdogFirings(host), 0u);
}

// -- The watchdog ----------------------------------------------------------------------------------------------

struct TimeoutCase {
    const char* name;
    bool inter;
    int framesAfterShow;  // at 0.5 s a frame, the show's own frame counting as the first half second
};

class WatchdogTimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(WatchdogTimeoutTest, AStuckAdIsClosedOnceWhenTheWaitRunsOut) {
    const TimeoutCase& c = GetParam();
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    host.Step(1);
    if (c.inter) service->ShowInter([&] { ++record.interCallbacks; });
    else service->ShowRewarded([&](bool watched) { record.rewardedCallbacks.push_back(watched); });

    // With the show's own frame counted, 119 more frames make 120 x 0.5 s = 60 s, and 179 make 90
    // s. The test stops one frame short to see the ad still up, then steps the last frame.
    host.Step(c.framesAfterShow - 1);
    EXPECT_TRUE(service->ShowingAd());
    EXPECT_EQ(WatchdogFirings(host), 0u);

    host.Step(1);
    EXPECT_FALSE(service->ShowingAd());
    EXPECT_EQ(WatchdogFirings(host), 1u);
    if (c.inter) {
        EXPECT_EQ(record.interCallbacks, 1);
        EXPECT_EQ(record.interClosed, 1);
    } else {
        EXPECT_THAT(record.rewardedCallbacks, ElementsAre(true));  // a stuck rewarded ad counts as watched
        EXPECT_EQ(record.rewardedClosed, 1);
    }

    // The back end's late close and the frames after change nothing.
    if (c.inter) backend->inters.at(0)();
    else backend->rewardeds.at(0)(false);
    host.Step(400);
    EXPECT_EQ(WatchdogFirings(host), 1u);
    // Just one kind is shown per case, so the other kind adds 0 and the sum must stay 1.
    EXPECT_EQ(record.interCallbacks + static_cast<int>(record.rewardedCallbacks.size()), 1);
    EXPECT_EQ(record.interClosed + record.rewardedClosed, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WatchdogTimeoutTest,
                         ::testing::Values(TimeoutCase{"InterAt60Seconds", true, 119},
                                           TimeoutCase{"RewardedAt90Seconds", false, 179}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdServiceTest, TheWatchdogStandsStillAtTimeScaleZero) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    AdService* service = MakeAdService<ScriptedAdHandler>(record);
    Engine::Time::SetScale(0.0f);
    host.Step(1);
    service->ShowInter([&] { ++record.interCallbacks; });
    // 200 s of frames would be more than three timeouts at normal scale; at scale 0 none of it
    // counts.
    host.Step(400);
    EXPECT_TRUE(service->ShowingInter());
    EXPECT_EQ(WatchdogFirings(host), 0u);
    // The scale is set through a static call, so it is put back for whatever runs next in the
    // process.
    Engine::Time::SetScale(1.0f);
}

// fakePopup puts a FakeAdPopup in the scene, touch picks finger over mouse, and closes is whether
// the second tap must end the ad.
struct TapCase {
    const char* name;
    bool editor;
    bool fakePopup;
    bool touch;
    bool closes;
};

class WatchdogTapTest : public ::testing::TestWithParam<TapCase> {};

// At 0.7 s a frame the show's frame ends at 0.7 s: a tap in the frame ending at 4.9 s is too early, the next
// one (6.3 s) is the first after 5 s.
TEST_P(WatchdogTapTest, AfterFiveSecondsTheFirstTapClosesAStuckAd) {
    const TapCase& c = GetParam();
    Engine::Testing::Host host(Options(0.7f, c.editor));
    AdRecord record;
    AdService* service = MakeAdService<ScriptedAdHandler>(record);
    if (c.fakePopup) Engine::GameObject::Create("Popup")->AddComponent<Tavro::Services::FakeAdPopup>();
    host.Step(1);
    service->ShowInter([&] { ++record.interCallbacks; });

    // A tap takes two frames, down in one and up in the next, so that the following tap is a new
    // press.
    auto tap = [&] {
        const Engine::Vector2 point{540.0f, 960.0f};
        if (c.touch) host.FingerDown(0, point);
        else host.MouseDown(point);
        host.Step(1);
        if (c.touch) host.FingerUp(0, point);
        else host.MouseUp(point);
        host.Step(1);
    };
    // Five frames after the show's own bring the clock to 0.7 + 3.5 = 4.2 s; the two-frame taps
    // then press at 4.9 s and 6.3 s.
    host.Step(5);
    tap();  // down in the frame ending at 4.9 s
    EXPECT_TRUE(service->ShowingInter());
    tap();  // down at 6.3 s
    EXPECT_EQ(!service->ShowingInter(), c.closes);
    EXPECT_EQ(record.interCallbacks, c.closes ? 1 : 0);
    EXPECT_EQ(WatchdogFirings(host), c.closes ? 1u : 0u);
}

// A popup blocks the tap only in the editor; the last case has one in the scene on a device and
// the tap still closes the ad.
INSTANTIATE_TEST_SUITE_P(
    Pointers, WatchdogTapTest,
    ::testing::Values(TapCase{"Mouse", false, false, false, true}, TapCase{"Touch", false, false, true, true},
                      TapCase{"EditorWithoutPopup", true, false, false, true},
                      // The simulated popup takes the taps itself.
                      TapCase{"EditorOverFakePopup", true, true, false, false},
                      TapCase{"DeviceIgnoresFakePopups", false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// -- Overlapping shows -----------------------------------------------------------------------------------------

TEST(AdServiceOverlapTest, ANewShowTakesOverAndTheOldShowsCloseAndWatchdogAreIgnored) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    int first = 0;
    int second = 0;
    host.Step(1);
    service->ShowInter([&] { ++first; });
    host.Step(20);
    service->ShowInter([&] { ++second; });

    backend->inters.at(0)();  // the first show's late close
    EXPECT_TRUE(service->ShowingInter());
    // First show: 1 + 20 + 99 = 120 frames, 60 s. Second show: 1 + 99 = 100 frames, 50 s, so it
    // must still be up.
    host.Step(99);  // the first show's 60 s are up
    EXPECT_TRUE(service->ShowingInter());
    EXPECT_EQ(WatchdogFirings(host), 0u);

    host.Step(20);  // the second show's 60 s
    EXPECT_FALSE(service->ShowingInter());
    // A show that is taken over loses its callback: it is not called at the takeover, at its late
    // close or at the timeout.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(record.interClosed, 1);
    EXPECT_EQ(WatchdogFirings(host), 1u);
}

TEST(AdServiceOverlapTest, ARefusedShowLeavesTheRunningShowAlone) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    int running = 0;
    int refused = 0;
    service->ShowInter([&] { ++running; });
    // Only the second request is refused: its callback runs at once, while the first show keeps
    // its flag and callback.
    backend->interReady = false;
    EXPECT_FALSE(service->ShowInter([&] { ++refused; }));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(service->ShowingInter());

    backend->inters.at(0)();
    EXPECT_EQ(running, 1);
    EXPECT_FALSE(service->ShowingInter());
}

TEST(AdServiceOverlapTest, AShowStartedFromTheClosedCallbackKeepsItsWatchdog) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    int second = 0;
    host.Step(1);
    // The second show starts while the first is still closing. If the close stopped the watchdog
    // or cleared the flag after running the callback, it would hit the new show instead.
    service->ShowInter([&] { service->ShowInter([&] { ++second; }); });
    backend->inters.at(0)();
    ASSERT_TRUE(service->ShowingInter());

    host.Step(119);
    EXPECT_FALSE(service->ShowingInter());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(WatchdogFirings(host), 1u);
}

TEST(AdServiceOverlapTest, ARewardedAdStartedFromTheWatchdogsCloseKeepsItsWatchdog) {
    Engine::Testing::Host host(Options(0.5f));
    AdRecord record;
    ScriptedAdHandler* backend = nullptr;
    AdService* service = MakeAdService<ScriptedAdHandler>(record, &backend);
    host.Step(1);
    service->ShowRewarded([&](bool watched) {
        record.rewardedCallbacks.push_back(watched);
        // Only the first close starts another ad; without this check the second close would start
        // a third.
        if (record.rewardedCallbacks.size() == 1)
            service->ShowRewarded([&](bool again) { record.rewardedCallbacks.push_back(again); });
    });
    // Ends the first ad by its watchdog at 90 s; that close reports true and starts the second ad
    // from inside the watchdog's own run.
    host.Step(179);
    ASSERT_EQ(WatchdogFirings(host), 1u);
    ASSERT_TRUE(service->ShowingRewarded());

    // The second show closes normally: its watchdog must go with it.
    backend->rewardeds.at(1)(false);
    // A watchdog of the second show left behind would fire in these 200 s and raise the count to
    // 2.
    host.Step(400);
    EXPECT_EQ(WatchdogFirings(host), 1u);
    EXPECT_THAT(record.rewardedCallbacks, ElementsAre(true, false));
    EXPECT_FALSE(service->ShowingRewarded());
}

}  // namespace
