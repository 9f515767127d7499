/*
 * Follows an event from SendEvent to the places it can end up. A test starts a host from an asset
 * directory, sends parameter maps through the service's instance, then reads the publisher
 * recorder, the host's log or a recording handler. With the authored template the editor flag
 * decides which handler remains: the publisher bridge on a device, the logging one in the editor.
 * The publisher recorder is reached through static calls and not through the host, so the fixture
 * resets it around the test body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestServices.h"
#include "engine/GameObject.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/testing/Host.h"
#include "services/AnalyticsService.h"
#include "services/CommonKeys.h"
#include "services/ParameterMap.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Tavro::Services::AnalyticsService;
using Tavro::Services::CommonKeys;
using Tavro::Services::ParameterMap;

Engine::Testing::HostOptions Options(bool editor, const char* assets) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = assets;
    options.editor = editor;
    return options;
}

// What the level flow sends.
void SendLevelEvent(const char* name, int level) {
    AnalyticsService* analytics = AnalyticsService::Instance();
    // A fatal assertion returns from this helper only. The calling test runs on after a null
    // instance, so a host must be alive before the first call.
    ASSERT_NE(analytics, nullptr);
    analytics->SendEvent(ParameterMap::New().Set(CommonKeys::EventName, name).Set(CommonKeys::LevelNo, level));
}

// Keeps the order of the service's handler list, so ElementsAre checks order and count together.
// An entry must hold a handler, as the pointer is used at once.
std::vector<std::string> HandlerNames(const AnalyticsService& analytics) {
    std::vector<std::string> names;
    for (const auto& entry : analytics.handlers) names.push_back(entry.GetHandler()->gameObject()->name);
    return names;
}

class AuthoredTemplateTest : public ::testing::Test {
protected:
    // Reset on both sides: before, so that calls recorded earlier do not count, and after, when
    // the host local to the test body is already gone.
    void SetUp() override { Engine::PublisherAnalytics::ResetForTests(); }
    void TearDown() override { Engine::PublisherAnalytics::ResetForTests(); }
};

TEST_F(AuthoredTemplateTest, OnADeviceTheLevelEventsReachThePublisherSdkWithTheLevelNumber) {
    Engine::Testing::Host host(Options(false, CUBEHOOK_ASSETS_DIR));
    SendLevelEvent("level_started_common", 3);
    SendLevelEvent("level_failed_common", 3);
    SendLevelEvent("level_completed_common", 4);

    EXPECT_THAT(HandlerNames(*AnalyticsService::Instance()), ElementsAre("QuarnAnalyticsHandler"));
    EXPECT_THAT(Engine::PublisherAnalytics::Recorder().Descriptions(),
                ElementsAre("level started 3", "level failed 3", "level completed 4"));
    // The level number is part of the call itself, as in "level started 3", and is not sent again
    // as a parameter.
    for (const auto& call : Engine::PublisherAnalytics::Recorder().Calls()) EXPECT_TRUE(call.parameters.empty());
    EXPECT_TRUE(host.LogLinesContaining("[EditorAnalyticsHandler]", Engine::LogType::Info).empty());
    // The authored template loads without a complaint.
    EXPECT_THAT(host.LogLinesContaining("", Engine::LogType::Warning), IsEmpty());
    EXPECT_THAT(host.LogLinesContaining("", Engine::LogType::Error), IsEmpty());
}

TEST_F(AuthoredTemplateTest, InTheEditorEventsAreLoggedAndNotForwarded) {
    Engine::Testing::Host host(Options(true, CUBEHOOK_ASSETS_DIR));
    SendLevelEvent("level_started_common", 3);
    // With no event name in the map, the log line shows "SendEvent" in the place of the name.
    AnalyticsService::Instance()->SendEvent(ParameterMap::New().Set(CommonKeys::LevelNo, 5));

    EXPECT_THAT(HandlerNames(*AnalyticsService::Instance()), ElementsAre("EditorAnalyticsHandler"));
    EXPECT_THAT(host.LogLinesContaining("[EditorAnalyticsHandler]", Engine::LogType::Info),
                ElementsAre("[EditorAnalyticsHandler] level_started_common Params: "
                            "event_name_common_key:level_started_common, level_no_common_key:3, ",
                            "[EditorAnalyticsHandler] SendEvent Params: level_no_common_key:5, "));
    EXPECT_TRUE(Engine::PublisherAnalytics::Recorder().Calls().empty());
}

// The test template's analytics service holds, in order: a handler of no analytics interface, one that throws,
// the publisher bridge and a recorder.
class HandlerIsolationTest : public AuthoredTemplateTest {
protected:
    // Looked up afresh through the current instance, so no pointer is kept from one host to the
    // next.
    static ServicesTest::RecordingAnalyticsHandler* Recorder() {
        using ServicesTest::RecordingAnalyticsHandler;
        return AnalyticsService::Instance()->gameObject()->GetComponentInChildren<RecordingAnalyticsHandler>();
    }
};

TEST_F(HandlerIsolationTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Engine::Testing::Host host(Options(true, CUBEHOOK_SERVICES_TEST_ASSETS));
    // The three events take different paths through the bridge: the first is forwarded, the second
    // has no action and the bridge logs that itself, the third throws and the service logs it. The
    // recorder comes last, so its three entries show that the sending goes on past both failing
    // handlers.
    SendLevelEvent("level_started_common", 3);
    SendLevelEvent("bonus_collected", 3);
    // A level event without its number fails inside the bridge's action.
    AnalyticsService::Instance()->SendEvent(ParameterMap::New().Set(CommonKeys::EventName, "level_failed_common"));

    ASSERT_NE(Recorder(), nullptr);
    EXPECT_THAT(Recorder()->received,
                ElementsAre("Params: event_name_common_key:level_started_common, level_no_common_key:3, ",
                            "Params: event_name_common_key:bonus_collected, level_no_common_key:3, ",
                            "Params: event_name_common_key:level_failed_common, "));
    EXPECT_THAT(Engine::PublisherAnalytics::Recorder().Descriptions(), ElementsAre("level started 3"));

    const auto thrown = host.LogLinesContaining("[AnalyticsService] Throwing failed to send the event",
                                                Engine::LogType::Error);
    // One error for each of the three events: a handler that threw is still called for the next
    // one. The count is asserted before thrown[0] is read.
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_THAT(thrown[0], HasSubstr("back end down"));
    EXPECT_THAT(host.LogLinesContaining("[QuarnAnalyticsHandler]", Engine::LogType::Error),
                ElementsAre("[QuarnAnalyticsHandler] No action for the event bonus_collected"));
    EXPECT_EQ(host.LogLinesContaining("[AnalyticsService] Quarn failed to send the event", Engine::LogType::Error)
                  .size(),
              1u);
}

TEST_F(HandlerIsolationTest, AMapWithoutAnEventNameIsIgnoredByTheBridge) {
    Engine::Testing::Host host(Options(true, CUBEHOOK_SERVICES_TEST_ASSETS));
    AnalyticsService::Instance()->SendEvent(ParameterMap::New().Set(CommonKeys::LevelNo, 2));
    // Unlike a named event without an action, a map with no name leaves no error from the bridge,
    // and the recorder after it still receives the map.
    EXPECT_TRUE(Engine::PublisherAnalytics::Recorder().Calls().empty());
    EXPECT_TRUE(host.LogLinesContaining("[Quarn", Engine::LogType::Error).empty());
    EXPECT_THAT(Recorder()->received, ElementsAre("Params: level_no_common_key:2, "));
}

}  // namespace
