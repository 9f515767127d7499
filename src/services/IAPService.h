#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Enumerator.h"
#include "engine/Reflect.h"
#include "engine/services/Purchasing.h"
#include "services/HandlerRef.h"
#include "services/IPurchaseHandler.h"
#include "services/ProductId.h"
#include "services/PurchaseFailArgs.h"
#include "services/Service.h"

namespace Tavro::Services {

/// The purchase service over the store's purchasing service (Engine::Purchasing). Before its first frame it
/// starts the store services with the environment "production", registers the authored products (consumables
/// first; store ids for "GooglePlay", "MacAppStore" and "AppleAppStore") and starts purchasing with itself as the
/// store listener. It then runs one purchase at a time and reports every step to its listeners (the
/// IPurchaseHandler back ends under it) and to the caller's callbacks. Purchases are confirmed at once, without
/// receipt validation. Main thread only.
///
/// While a purchase runs, another one is refused: the running one keeps its callbacks, the refused caller's fail
/// callback gets the reason ExistingPurchasePending with the message "purchase in progress", and an error line
/// is logged. The running purchase's callbacks only take answers for its own product id; answers for other
/// products (a purchase re-delivered by the store) reach the listeners only.
class IAPService : public Service<IAPService>, public Engine::Purchasing::IStoreListener {
public:
    using PurchaseSuccessDelegate = std::function<void(const Engine::Purchasing::PurchaseEventArgs& purchaseEvent)>;
    using PurchaseFailDelegate = std::function<void(const PurchaseFailArgs& failArgs)>;

    /// Authored in the template.
    std::vector<ProductId> consumableProducts;
    std::vector<ProductId> nonConsumableProducts;
    /// The store's, set by OnInitialized and never cleared. Borrowed: they live until the store is reset.
    Engine::Purchasing::IStoreController* controller = nullptr;
    Engine::Purchasing::IExtensionProvider* extensions = nullptr;
    /// GetHandlers<IPurchaseHandler>() when the service wakes.
    std::vector<HandlerRef<IPurchaseHandler>> purchaseHandlers;

    void Awake() override;
    /// Runs the initialisation; its failures are error lines and leave the service uninitialised.
    void Start() override;
    /// Stops the store from calling a destroyed listener.
    void OnDestroy() override;

    /// controller and extensions are both set.
    [[nodiscard]] bool IsInitialized() const noexcept { return controller && extensions; }
    /// A purchase is running.
    [[nodiscard]] bool ProcessingPurchase() const noexcept { return processingPurchase_; }

    /// Logs "[IAPService] Buy Product <id>" and starts the purchase: on a device at once; in the editor, three
    /// times in four, after a delay of 0 or 1 whole seconds (so from the next frame on). Before initialisation
    /// the error "[IAPService] IAPService not initialized" is logged, the listeners see started then ended, and
    /// onPurchaseFail gets the stand-alone product "<id>_iap_not_loaded" with the reason PurchasingUnavailable
    /// and the message "IAPService not loaded". Either callback may be empty.
    void BuyProduct(const std::string& productId, PurchaseSuccessDelegate onPurchaseSuccess,
                    PurchaseFailDelegate onPurchaseFail);
    /// Runs action after `delayInSeconds` of scaled time, as an engine coroutine on this service.
    void CallDelayed(float delayInSeconds, std::function<void()> action);
    /// Logs "[IAPService] Restore Purchase". Transactions are restored on an iPhone only, which this engine does
    /// not run on, so nothing else happens here.
    void RestorePurchases();

    /// "<currency code> <price>" ("USD 0.99", whatever the locale); empty before initialisation or for a product
    /// the store does not know.
    [[nodiscard]] std::string GetProductPrice(const std::string& productId) const;
    /// The store's localized price text ("$0.99"); empty as for GetProductPrice.
    [[nodiscard]] std::string GetProductPriceWithSymbol(const std::string& productId) const;

    // Store listener: called by the purchasing service.
    /// Logs "[IAPService] Initialized" and keeps both.
    void OnInitialized(Engine::Purchasing::IStoreController& storeController,
                       Engine::Purchasing::IExtensionProvider& extensionProvider) override;
    /// Plain log lines: "[IAPService] Initialization failed: <reason>[, <message>]".
    void OnInitializeFailed(Engine::Purchasing::InitializationFailureReason error) override;
    void OnInitializeFailed(Engine::Purchasing::InitializationFailureReason error,
                            const std::string& message) override;
    /// The running purchase's success callback (when the product is its own), then the listeners; answered
    /// Complete.
    [[nodiscard]] Engine::Purchasing::PurchaseProcessingResult ProcessPurchase(
        const Engine::Purchasing::PurchaseEventArgs& purchaseEvent) override;
    /// The running purchase's fail callback (when the product is its own), then the listeners.
    void OnPurchaseFailed(const Engine::Purchasing::Product& product,
                          Engine::Purchasing::PurchaseFailureReason failureReason) override;
    /// As above, with the catch-all reason Unknown and the description.
    void OnPurchaseFailed(const Engine::Purchasing::Product& product,
                          const Engine::Purchasing::PurchaseFailureDescription& failureDescription) override;

    /// Copies the authored products only; the store's objects, listeners and the running purchase stay this
    /// service's own.
    IAPService& operator=(const IAPService& other) {
        SceneComponent::operator=(other);
        consumableProducts = other.consumableProducts;
        nonConsumableProducts = other.nonConsumableProducts;
        return *this;
    }

    ENGINE_REFLECT(IAPService, consumableProducts, nonConsumableProducts)

private:
    struct Callbacks {
        PurchaseSuccessDelegate success;
        PurchaseFailDelegate fail;
    };

    void Initialize();
    void StartPurchase(const std::string& productId, PurchaseSuccessDelegate onPurchaseSuccess,
                       PurchaseFailDelegate onPurchaseFail);
    /// The running purchase's callbacks, taken out, when `productId` is its product; empty ones otherwise.
    [[nodiscard]] Callbacks TakeCallbacksFor(const std::string& productId);
    template <class Call>
    void NotifyListeners(const char* notice, const Call& call);
    template <class Call>
    void Guarded(const char* what, const Call& call);
    static Engine::Enumerator WaitThen(float seconds, std::function<void()> action);

    PurchaseSuccessDelegate onPurchaseSuccess_;
    PurchaseFailDelegate onPurchaseFail_;
    bool processingPurchase_ = false;
    std::string runningProductId_;
};

}  // namespace Tavro::Services
