#pragma once
// Services and handlers of the test template (tests/services/assets/Resources/ServiceProvider.prefab.json).

#include <string>
#include <vector>

#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IAnalyticsHandler.h"
#include "services/Service.h"

namespace ServicesTest {

/// A back end of no service interface (stands for an ads back end among analytics ones).
class ProbeHandler : public Tavro::Services::Handler {
public:
    ENGINE_REFLECT(ProbeHandler)
};

/// Records, when it wakes, what its subtree looks like: so a test sees what a service sees.
class ProbeService : public Tavro::Services::Service<ProbeService> {
public:
    std::vector<std::string> activeHandlersAtAwake;
    std::vector<std::string> allHandlersAtAwake;
    void Awake() override;
};

/// A service with no handler at all.
class IdleService : public Tavro::Services::Service<IdleService> {};

class ThrowingAnalyticsHandler : public Tavro::Services::Handler, public Tavro::Services::IAnalyticsHandler {
public:
    void SendEvent(const Tavro::Services::ParameterMap& parameterMap) override;
    ENGINE_REFLECT(ThrowingAnalyticsHandler)
};

/// Keeps the text of every map it is sent.
class RecordingAnalyticsHandler : public Tavro::Services::Handler, public Tavro::Services::IAnalyticsHandler {
public:
    std::vector<std::string> received;
    void SendEvent(const Tavro::Services::ParameterMap& parameterMap) override;
    ENGINE_REFLECT(RecordingAnalyticsHandler)
};

}  // namespace ServicesTest
