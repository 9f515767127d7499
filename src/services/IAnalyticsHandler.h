#pragma once

namespace Tavro::Services {

class ParameterMap;

/// An analytics back end. The map is borrowed for the call: the next ParameterMap::New() empties it.
class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;
    virtual void SendEvent(const ParameterMap& parameterMap) = 0;

protected:
    IAnalyticsHandler() = default;
    IAnalyticsHandler(const IAnalyticsHandler&) = default;
    IAnalyticsHandler& operator=(const IAnalyticsHandler&) = default;
};

}  // namespace Tavro::Services
