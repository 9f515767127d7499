#pragma once
// Forward declarations of the service layer (namespace Tavro::Services; the game's analytics bridge is in Game).

#include <cstdint>

namespace Tavro::Services {

enum class ExecutionType : std::int32_t;
class Handler;
template <class H>
class HandlerRef;
class ServiceProvider;
template <class T>
class Service;
class ParameterMap;
template <class T>
struct ParameterMapKey;
struct CommonKeys;
class IAnalyticsHandler;
class AnalyticsService;
class EditorAnalyticsHandler;
class IAdHandler;
class AdRuleHandlerBase;
class AdService;
class AdEditorHandler;
class AdEditorLogHandler;
class DeviceAdHandler;
class FakeAdPopup;
struct ProductId;
struct PurchaseFailArgs;
class IPurchaseHandler;
class IAPService;
class PurchaseLogHandler;

}  // namespace Tavro::Services

namespace Game {
class QuarnAnalyticsHandler;
}  // namespace Game
