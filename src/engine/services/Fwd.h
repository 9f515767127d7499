/*
 * Lets code name the service types in pointers and references without including their definitions;
 * creating an object or calling a member still needs the defining header.
 */
#pragma once
// Forward declarations of the platform-service stand-ins.

namespace Engine {
struct Decimal;
class IHaptics;
class RecordingHaptics;
class Haptics;
class IPublisherAnalytics;
class RecordingPublisherAnalytics;
class PublisherAnalytics;
class IAdsBackend;
class SimulatedAdsBackend;
class AdsBackend;
}  // namespace Engine

namespace Engine::Purchasing {
struct Product;
struct PurchaseEventArgs;
class ConfigurationBuilder;
class IStoreController;
class IStoreListener;
class IPurchasingBackend;
class SimulatedStore;
class Purchasing;
}  // namespace Engine::Purchasing
