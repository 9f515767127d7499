/*
 * Writes each event to the log instead of sending it on, with the event name first when the map
 * holds one.
 */
#include "services/EditorAnalyticsHandler.h"

#include "engine/Log.h"
#include "services/CommonKeys.h"
#include "services/ParameterMap.h"

namespace Tavro::Services {

void EditorAnalyticsHandler::SendEvent(const ParameterMap& parameterMap) {
    // TryGet gives null for a missing name, which selects the second form.
    if (const std::string* eventName = parameterMap.TryGet(CommonKeys::EventName))
        Engine::Log::Info("[EditorAnalyticsHandler] " + *eventName + " " + parameterMap.ToString());
    else
        Engine::Log::Info("[EditorAnalyticsHandler] SendEvent " + parameterMap.ToString());
}

}  // namespace Tavro::Services
