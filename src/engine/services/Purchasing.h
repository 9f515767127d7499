#pragma once
// The store's in-app purchasing service as the game sees it: services initialisation with an environment name,
// products with per-store ids, a store listener, purchases by id, confirmation of pending purchases, restore
// with an answer, and per product a currency code, a decimal price and a localized price text.
//
// Purchasing is the entry point; by default it runs the SimulatedStore (SimulatedStore.h).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Decimal.h"

namespace Engine::Purchasing {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// Per-store product ids: (store name, id in that store), e.g. ("GooglePlay", "gems_100").
using StoreIds = std::vector<std::pair<std::string, std::string>>;

struct ProductDefinition {
    std::string id;
    /// The id in the store in use (the product id when the store has none of its own).
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99"
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;  // "USD"
    Decimal localizedPrice;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = true;
    std::string transactionID;
    std::string receipt;
    [[nodiscard]] bool HasReceipt() const noexcept { return !receipt.empty(); }
};

struct PurchaseEventArgs {
    Product purchasedProduct;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

[[nodiscard]] const char* ToString(InitializationFailureReason reason) noexcept;
[[nodiscard]] const char* ToString(PurchaseFailureReason reason) noexcept;

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

/// The products to register, in order.
class ConfigurationBuilder {
public:
    struct Entry {
        std::string id;
        ProductType type = ProductType::Consumable;
        StoreIds storeIds;
    };
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, StoreIds storeIds = {});
    [[nodiscard]] const std::vector<Entry>& Products() const noexcept { return products_; }

private:
    std::vector<Entry> products_;
};

/// Outcome of the services initialisation. The simulated store finishes inside the call.
struct ServicesInitialization {
    bool isDone = false;
    /// Empty when it succeeded.
    std::string error;
    /// The cause of error, when it has one.
    std::string innerError;
    [[nodiscard]] bool Succeeded() const noexcept { return isDone && error.empty(); }
};

/// Handed to the listener on initialisation; lives until the store is reset.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    /// The registered products in registration order; valid until the store is reset.
    [[nodiscard]] virtual const std::vector<Product>& Products() const = 0;
    /// The product of that id, or null; valid until the store is reset.
    [[nodiscard]] virtual const Product* FindProduct(const std::string& productId) const = 0;
    /// Starts a purchase; the answer reaches the listener (ProcessPurchase or OnPurchaseFailed).
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Finishes a purchase the listener answered as Pending.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    /// Asks the store to deliver earlier purchases again; answered with (succeeded, error message).
    virtual void RestoreTransactions(std::function<void(bool succeeded, std::string message)> answer) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    [[nodiscard]] virtual IAppleExtensions& GetAppleExtensions() = 0;
};

/// Receives the store's answers, on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    /// controller and extensions live until the store is reset.
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    [[nodiscard]] virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
};

/// A purchasing back end.
class IPurchasingBackend {
public:
    virtual ~IPurchasingBackend() = default;
    [[nodiscard]] virtual ServicesInitialization InitializeServices(const std::string& environmentName) = 0;
    /// listener is borrowed until Detach (or the store's reset).
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) = 0;
    /// Forgets listener; answers meant for it are dropped. Call before the listener is destroyed.
    virtual void Detach(IStoreListener& listener) = 0;
};

/// The process-wide entry point.
class Purchasing {
public:
    /// Starts the store services with an environment name ("production").
    [[nodiscard]] static ServicesInitialization InitializeServices(const std::string& environmentName);
    /// Registers the products and starts the store with listener (borrowed until Detach).
    static void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration);
    static void Detach(IStoreListener& listener);

    [[nodiscard]] static IPurchasingBackend& Current();
    /// Routes calls to backend (borrowed: it must outlive its use; null returns to the simulated store).
    static void SetBackend(IPurchasingBackend* backend) noexcept;
    static void ResetForTests();
};

}  // namespace Engine::Purchasing
