// The component classes of the service layer, registered by name for the "ServiceProvider" template.

#include "engine/ComponentRegistry.h"
#include "services/AdEditorHandler.h"
#include "services/AdEditorLogHandler.h"
#include "services/AdService.h"
#include "services/AnalyticsService.h"
#include "services/DeviceAdHandler.h"
#include "services/EditorAnalyticsHandler.h"
#include "services/FakeAdPopup.h"
#include "services/IAPService.h"
#include "services/PurchaseLogHandler.h"
#include "services/QuarnAnalyticsHandler.h"
#include "services/ServiceProvider.h"

// The string is the name a class is registered under and need not follow the C++ name:
// Game::QuarnAnalyticsHandler goes without its namespace. Renaming or moving a class can leave its
// string alone, while changing a string breaks templates that use it.
ENGINE_COMPONENT(Tavro::Services::ServiceProvider, "ServiceProvider");
ENGINE_COMPONENT(Tavro::Services::AnalyticsService, "AnalyticsService");
ENGINE_COMPONENT(Tavro::Services::EditorAnalyticsHandler, "EditorAnalyticsHandler");
ENGINE_COMPONENT(Game::QuarnAnalyticsHandler, "QuarnAnalyticsHandler");
ENGINE_COMPONENT(Tavro::Services::AdService, "AdService");
ENGINE_COMPONENT(Tavro::Services::AdEditorHandler, "AdEditorHandler");
ENGINE_COMPONENT(Tavro::Services::AdEditorLogHandler, "AdEditorLogHandler");
ENGINE_COMPONENT(Tavro::Services::DeviceAdHandler, "DeviceAdHandler");
ENGINE_COMPONENT(Tavro::Services::FakeAdPopup, "FakeAdPopup");
ENGINE_COMPONENT(Tavro::Services::IAPService, "IAPService");
ENGINE_COMPONENT(Tavro::Services::PurchaseLogHandler, "PurchaseLogHandler");

namespace Tavro::Services::detail {
// Empty because only the reference to it matters: ServiceProvider::Instance() calls it before
// loading the template. It must stay defined in the same source file as the registrations, since
// defined elsewhere it would no longer pull them into the program.
void LinkServiceComponents() noexcept {}
}  // namespace Tavro::Services::detail
