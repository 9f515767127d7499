/*
 * Registers the test components with the engine and gives them their behaviour: one service
 * records its handlers as it wakes, one handler fails on each event, and another keeps what it was
 * sent.
 */
#include "TestServices.h"

#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "services/ParameterMap.h"

ENGINE_COMPONENT(ServicesTest::ProbeHandler, "ProbeHandler");
ENGINE_COMPONENT(ServicesTest::ProbeService, "ProbeService");
ENGINE_COMPONENT(ServicesTest::IdleService, "IdleService");
ENGINE_COMPONENT(ServicesTest::ThrowingAnalyticsHandler, "ThrowingAnalyticsHandler");
ENGINE_COMPONENT(ServicesTest::RecordingAnalyticsHandler, "RecordingAnalyticsHandler");

namespace ServicesTest {

void ProbeService::Awake() {
    // Asked for the base class, so Get() yields the handler itself. Names are stored as copies,
    // and a later rename leaves the record alone.
    for (const auto& entry : GetHandlers<Tavro::Services::Handler>())
        activeHandlersAtAwake.push_back(entry.Get()->gameObject()->name);
    for (auto* handler : gameObject()->GetComponentsInChildren<Tavro::Services::Handler>(true))
        allHandlersAtAwake.push_back(handler->gameObject()->name);
}

void ThrowingAnalyticsHandler::SendEvent(const Tavro::Services::ParameterMap&) {
    throw std::runtime_error("back end down");
}

void RecordingAnalyticsHandler::SendEvent(const Tavro::Services::ParameterMap& parameterMap) {
    // Stores text because the shared map is emptied by the next New().
    received.push_back(parameterMap.ToString());
}

}  // namespace ServicesTest
