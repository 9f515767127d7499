/*
 * Turns a generic event map into a call to the publisher's SDK. Awake fills a table from event
 * name to member function, SendEvent looks the map's event name up in it, and the chosen function
 * reads the level number and passes it on. Until Awake has run the table is empty, so a named
 * event ends as an error line.
 */
#include "services/QuarnAnalyticsHandler.h"

#include "engine/Log.h"
#include "engine/services/PublisherAnalytics.h"
#include "services/CommonKeys.h"
#include "services/ParameterMap.h"

namespace Game {

using Tavro::Services::CommonKeys;
using Tavro::Services::ParameterMap;

void QuarnAnalyticsHandler::Awake() {
    eventHandlers.Add("level_started_common", &QuarnAnalyticsHandler::LevelStarted);
    eventHandlers.Add("level_failed_common", &QuarnAnalyticsHandler::LevelFailed);
    eventHandlers.Add("level_completed_common", &QuarnAnalyticsHandler::LevelCompleted);
}

void QuarnAnalyticsHandler::SendEvent(const ParameterMap& parameterMap) {
    const std::string* eventName = parameterMap.TryGet(CommonKeys::EventName);
    if (!eventName) return;
    // Points at the member pointer inside the table, which is why the call below dereferences
    // twice.
    const Action* action = eventHandlers.TryGet(*eventName);
    if (!action) {
        // An unknown name is a sender's slip; it must not stop the event reaching the other back ends.
        Engine::Log::Error("[QuarnAnalyticsHandler] No action for the event " + *eventName);
        return;
    }
    (this->**action)(parameterMap);
}

void QuarnAnalyticsHandler::LevelStarted(const ParameterMap& parameterMap) {
    // Get throws before the SDK is called, so a map without a level number reports nothing.
    Engine::PublisherAnalytics::LevelStarted(parameterMap.Get(CommonKeys::LevelNo));
}

void QuarnAnalyticsHandler::LevelFailed(const ParameterMap& parameterMap) {
    Engine::PublisherAnalytics::LevelFailed(parameterMap.Get(CommonKeys::LevelNo));
}

void QuarnAnalyticsHandler::LevelCompleted(const ParameterMap& parameterMap) {
    Engine::PublisherAnalytics::LevelCompleted(parameterMap.Get(CommonKeys::LevelNo));
}

}  // namespace Game
