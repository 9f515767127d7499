// The component classes of the service layer, registered by name for the "ServiceProvider" template.

#include "engine/ComponentRegistry.h"
#include "services/AnalyticsService.h"
#include "services/EditorAnalyticsHandler.h"
#include "services/QuarnAnalyticsHandler.h"
#include "services/ServiceProvider.h"

ENGINE_COMPONENT(Tavro::Services::ServiceProvider, "ServiceProvider");
ENGINE_COMPONENT(Tavro::Services::AnalyticsService, "AnalyticsService");
ENGINE_COMPONENT(Tavro::Services::EditorAnalyticsHandler, "EditorAnalyticsHandler");
ENGINE_COMPONENT(Game::QuarnAnalyticsHandler, "QuarnAnalyticsHandler");

namespace Tavro::Services::detail {
void LinkServiceComponents() noexcept {}
}  // namespace Tavro::Services::detail
