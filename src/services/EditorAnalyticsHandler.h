#pragma once

#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IAnalyticsHandler.h"

namespace Tavro::Services {

/// The development back end: logs each event as "[EditorAnalyticsHandler] <event name> <map text>", or as
/// "[EditorAnalyticsHandler] SendEvent <map text>" when the map names no event.
class EditorAnalyticsHandler : public Handler, public IAnalyticsHandler {
public:
    void SendEvent(const ParameterMap& parameterMap) override;

    ENGINE_REFLECT(EditorAnalyticsHandler)
};

}  // namespace Tavro::Services
