#pragma once

#include <string>

#include "base/OrderedMap.h"
#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IAnalyticsHandler.h"

namespace Game {

/// The device back end: forwards the three level events to the publisher's analytics SDK
/// (Engine::PublisherAnalytics) with the map's level number.
class QuarnAnalyticsHandler : public Tavro::Services::Handler, public Tavro::Services::IAnalyticsHandler {
public:
    /// An event's action. A member pointer rather than a closure over `this`: a copy of the handler (Instantiate
    /// copies fields) must run its own actions, not the original's.
    using Action = void (QuarnAnalyticsHandler::*)(const Tavro::Services::ParameterMap& parameterMap);

    /// Event name to action; empty until the handler wakes.
    OrderedMap<std::string, Action> eventHandlers;

    /// Registers "level_started_common", "level_failed_common" and "level_completed_common", in this order.
    void Awake() override;

    /// Runs the action registered under the map's event name. A map without an event name does nothing; a name
    /// without an action is an error line and is otherwise ignored. Failures inside an action (a map without
    /// CommonKeys::LevelNo: std::out_of_range) reach the caller.
    void SendEvent(const Tavro::Services::ParameterMap& parameterMap) override;

    /// Each calls the SDK's operation of the same name with CommonKeys::LevelNo and no further parameters.
    void LevelStarted(const Tavro::Services::ParameterMap& parameterMap);
    void LevelFailed(const Tavro::Services::ParameterMap& parameterMap);
    void LevelCompleted(const Tavro::Services::ParameterMap& parameterMap);

    ENGINE_REFLECT(QuarnAnalyticsHandler)
};

}  // namespace Game
