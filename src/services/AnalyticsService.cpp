/*
 * Passes one event to the back ends collected at wake-up, fencing off each call so that an
 * exception ends only that back end's turn.
 */
#include "services/AnalyticsService.h"

#include <exception>

#include "engine/Log.h"

namespace Tavro::Services {

void AnalyticsService::Awake() { handlers = GetHandlers<IAnalyticsHandler>(); }

void AnalyticsService::SendEvent(const ParameterMap& parameterMap) {
    for (const HandlerRef<IAnalyticsHandler>& entry : handlers) {
        IAnalyticsHandler* handler = entry.Get();
        // Null covers both a handler without the analytics interface and one destroyed since
        // wake-up; the entry itself stays in the list.
        if (!handler) continue;
        // One failing back end must not cost the others the event.
        try {
            handler->SendEvent(parameterMap);
        } catch (const std::exception& error) {
            Engine::Log::Error("[AnalyticsService] " + entry.GetHandler()->gameObject()->name +
                               " failed to send the event: " + Engine::Log::DescribeException(error));
        } catch (...) {
            Engine::Log::Error("[AnalyticsService] " + entry.GetHandler()->gameObject()->name +
                               " failed to send the event: unknown exception");
        }
    }
}

}  // namespace Tavro::Services
