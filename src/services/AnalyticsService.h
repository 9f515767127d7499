#pragma once

#include <vector>

#include "services/HandlerRef.h"
#include "services/IAnalyticsHandler.h"
#include "services/Service.h"

namespace Tavro::Services {

/// Hands every analytics event to the analytics back ends under it. Sending an event:
///
///     auto& map = ParameterMap::New().Set(CommonKeys::EventName, "level_started_common").Set(CommonKeys::LevelNo, 3);
///     if (auto* analytics = AnalyticsService::Instance()) analytics->SendEvent(map);
class AnalyticsService : public Service<AnalyticsService>, public IAnalyticsHandler {
public:
    /// Fixed when the service wakes: GetHandlers<IAnalyticsHandler>() of what was active then (handlers that
    /// were switched off, or are activated later, are not in it).
    std::vector<HandlerRef<IAnalyticsHandler>> handlers;

    void Awake() override;

    /// Calls SendEvent on every entry of `handlers`, in order, with the same map. Entries that are not analytics
    /// back ends, or whose handler was destroyed, are skipped. A back end that throws is logged as an error
    /// naming its object and the others still get the event; nothing reaches the caller.
    void SendEvent(const ParameterMap& parameterMap) override;
};

}  // namespace Tavro::Services
