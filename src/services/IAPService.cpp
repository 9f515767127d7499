/*
 * Runs store purchases one at a time and turns the store's answers into listener notices and
 * caller callbacks. Start registers the products and passes this object to the store, which later
 * hands back the controller. BuyProduct leads, at once or after a delay, to StartPurchase, which
 * stores a pair of closures and asks the controller to buy. The answer arrives in ProcessPurchase
 * or OnPurchaseFailed, which takes the pair out and runs the matching half. The running flag and
 * product id tie the two ends together.
 */
#include "services/IAPService.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/math/Random.h"

namespace Tavro::Services {

namespace P = Engine::Purchasing;

namespace {

void LogInitializationFailure(const std::string& message, const std::string& innerMessage) {
    Engine::Log::Error("[IAPService] Orvex Services initialization failed! Error: " + message);
    if (!innerMessage.empty())
        Engine::Log::Error("[IAPService] Orvex Services initialization failed! InnerException Error: " +
                           innerMessage);
}

P::StoreIds StoreIdsOf(const ProductId& product) {
    // The one iosId serves both Apple store names.
    return {{"GooglePlay", product.androidId}, {"MacAppStore", product.iosId}, {"AppleAppStore", product.iosId}};
}

// What a refused purchase hands its caller in place of a store product.
P::Product StandAloneProduct(const std::string& productId) {
    P::Product product;
    // The suffix keeps this id apart from the requested one: "gems" becomes "gems_iap_not_loaded"
    // in both id fields, while the failure description carries plain "gems". A refusal during a
    // running purchase uses this product too, so the failure reason, not the suffix, tells the
    // cases apart.
    product.definition.id = productId + "_iap_not_loaded";
    product.definition.storeSpecificId = product.definition.id;
    // Fixed, whatever the product was authored as; the authored lists are not consulted.
    product.definition.type = P::ProductType::Consumable;
    product.metadata.localizedPriceString = "0";
    product.metadata.localizedTitle = "_iap_not_loaded";
    product.metadata.localizedDescription = "_iap_not_loaded";
    product.metadata.isoCurrencyCode = "USD";
    product.metadata.localizedPrice = Engine::Decimal{};
    return product;
}

// Rethrowing is how the exception behind the pointer is reached. The pointer must not be null,
// which holds for current_exception() called inside a catch block.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return Engine::Log::DescribeException(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// Filled before Start hands this object to the store, so a store answer finds the listeners in
// place.
void IAPService::Awake() { purchaseHandlers = GetHandlers<IPurchaseHandler>(); }

void IAPService::Start() { Initialize(); }

void IAPService::OnDestroy() { P::Purchasing::Detach(*this); }

// A failure may come as a returned status or as an exception, and both forms end in
// LogInitializationFailure. Getting through without one only means the request was made:
// IsInitialized() turns true once OnInitialized has run.
void IAPService::Initialize() {
    try {
        const P::ServicesInitialization services = P::Purchasing::InitializeServices("production");
        if (!services.Succeeded()) {
            LogInitializationFailure(services.error.empty() ? "the services initialisation did not finish"
                                                            : services.error,
                                     services.innerError);
            // Leaving here means the store is not given this listener, so later purchases take the
            // not-initialized branch of StartPurchase.
            return;
        }
        P::ConfigurationBuilder configuration;
        for (const ProductId& product : consumableProducts)
            configuration.AddProduct(product.productId, P::ProductType::Consumable, StoreIdsOf(product));
        for (const ProductId& product : nonConsumableProducts)
            configuration.AddProduct(product.productId, P::ProductType::NonConsumable, StoreIdsOf(product));
        P::Purchasing::Initialize(*this, configuration);
    } catch (const std::exception& error) {
        std::string inner;
        try {
            // Does nothing unless the exception carries a nested one, as std::throw_with_nested
            // attaches it. For a plain exception inner stays empty and a single error line is
            // logged.
            std::rethrow_if_nested(error);
        } catch (const std::exception& nested) {
            inner = nested.what();
        } catch (...) {
            inner = "unknown exception";
        }
        LogInitializationFailure(error.what(), inner);
    }
}

// Makes the same call on each live entry, in list order. The notice text is used only in the error
// line, so it has to be kept in step with the call by hand.
template <class Call>
void IAPService::NotifyListeners(const char* notice, const Call& call) {
    for (const HandlerRef<IPurchaseHandler>& entry : purchaseHandlers) {
        IPurchaseHandler* listener = entry.Get();
        if (!listener) continue;
        // One failing listener must not cost the others the notice, nor the purchase its ending.
        try {
            call(*listener);
        } catch (...) {
            Engine::Log::Error(fmt::format("[IAPService] {} failed in {}: {}", entry.GetHandler()->gameObject()->name,
                                           notice, Describe(std::current_exception())));
        }
    }
}

// Keeps an exception from a caller's callback out of the code that invoked it. ProcessPurchase,
// for example, still reaches its listeners and returns Complete after the success callback throws.
template <class Call>
void IAPService::Guarded(const char* what, const Call& call) {
    try {
        call();
    } catch (...) {
        Engine::Log::Error(fmt::format("[IAPService] The {} failed: {}", what, Describe(std::current_exception())));
    }
}

void IAPService::BuyProduct(const std::string& productId, PurchaseSuccessDelegate onPurchaseSuccess,
                            PurchaseFailDelegate onPurchaseFail) {
    Engine::Log::Info("[IAPService] Buy Product " + productId);
    // The editor stands in for a store's answer time.
    if (Engine::Application::IsEditor() && Engine::Random::Value() >= 0.25f) {
        const int delay = Engine::Random::Range(0, 2);
        // The closure copies the id and both callbacks, because the id is a reference that may be
        // gone when the coroutine resumes. The running flag is not set during the wait, so of two
        // waiting requests the first to resume starts and the other meets the checks in
        // StartPurchase.
        CallDelayed(static_cast<float>(delay), [this, productId, onPurchaseSuccess, onPurchaseFail] {
            StartPurchase(productId, onPurchaseSuccess, onPurchaseFail);
        });
        return;
    }
    StartPurchase(productId, std::move(onPurchaseSuccess), std::move(onPurchaseFail));
}

void IAPService::StartPurchase(const std::string& productId, PurchaseSuccessDelegate onPurchaseSuccess,
                               PurchaseFailDelegate onPurchaseFail) {
    // Tested here rather than in BuyProduct, so a delayed request is judged by the state at the
    // end of its wait.
    if (!IsInitialized()) {
        Engine::Log::Error("[IAPService] IAPService not initialized");
        // The flag is up only for the first notice: listeners read ProcessingPurchase() as true in
        // OnPurchaseStarted and false in OnPurchaseEnded. For a purchase that reached the store it
        // is still true in OnPurchaseEnded.
        processingPurchase_ = true;
        NotifyListeners("OnPurchaseStarted", [](IPurchaseHandler& listener) { listener.OnPurchaseStarted(); });
        processingPurchase_ = false;
        NotifyListeners("OnPurchaseEnded", [](IPurchaseHandler& listener) { listener.OnPurchaseEnded(); });
        if (onPurchaseFail) {
            const PurchaseFailArgs failArgs{
                StandAloneProduct(productId), P::PurchaseFailureReason::PurchasingUnavailable,
                P::PurchaseFailureDescription{productId, P::PurchaseFailureReason::PurchasingUnavailable,
                                              "IAPService not loaded"}};
            Guarded("purchase fail callback", [&] { onPurchaseFail(failArgs); });
        }
        return;
    }
    // Only the log and the refused caller learn of this; the listeners get no started or ended
    // notice for it.
    if (processingPurchase_) {
        // The caller is told at once rather than left waiting; the running purchase stays as it is.
        Engine::Log::Error("[IAPService] A purchase is in progress: " + productId + " refused");
        if (onPurchaseFail) {
            const PurchaseFailArgs failArgs{
                StandAloneProduct(productId), P::PurchaseFailureReason::ExistingPurchasePending,
                P::PurchaseFailureDescription{productId, P::PurchaseFailureReason::ExistingPurchasePending,
                                              "purchase in progress"}};
            Guarded("purchase fail callback", [&] { onPurchaseFail(failArgs); });
        }
        return;
    }

    // Flag and id are set before the listeners are told, so a purchase begun from inside
    // OnPurchaseStarted is refused rather than nested.
    processingPurchase_ = true;
    runningProductId_ = productId;
    NotifyListeners("OnPurchaseStarted", [](IPurchaseHandler& listener) { listener.OnPurchaseStarted(); });
    // Both closures keep one order: the listeners hear of the end, the running state is cleared,
    // then the caller's callback runs. Clearing first lets that callback buy again at once, as
    // StartPurchase then finds the flag down.
    onPurchaseSuccess_ = [this, callback = std::move(onPurchaseSuccess)](const P::PurchaseEventArgs& purchaseEvent) {
        NotifyListeners("OnPurchaseEnded", [](IPurchaseHandler& listener) { listener.OnPurchaseEnded(); });
        processingPurchase_ = false;
        runningProductId_.clear();
        if (callback) Guarded("purchase success callback", [&] { callback(purchaseEvent); });
    };
    onPurchaseFail_ = [this, callback = std::move(onPurchaseFail)](const PurchaseFailArgs& failArgs) {
        NotifyListeners("OnPurchaseEnded", [](IPurchaseHandler& listener) { listener.OnPurchaseEnded(); });
        processingPurchase_ = false;
        runningProductId_.clear();
        if (callback) Guarded("purchase fail callback", [&] { callback(failArgs); });
    };
    // Comes last so that the id and both closures are in place even if the store answers inside
    // this call.
    controller->InitiatePurchase(productId);
}

IAPService::Callbacks IAPService::TakeCallbacksFor(const std::string& productId) {
    // With "gems" running, an answer for "coins" gets empty callbacks and leaves the stored pair,
    // the flag and the id untouched for the answer still to come.
    if (!processingPurchase_ || productId != runningProductId_) return {};
    // Taken out before they run: a callback that buys again must keep the new purchase's callbacks.
    return {std::exchange(onPurchaseSuccess_, {}), std::exchange(onPurchaseFail_, {})};
}

void IAPService::CallDelayed(float delayInSeconds, std::function<void()> action) {
    StartCoroutine(WaitThen(delayInSeconds, std::move(action)));
}

// The parameters are taken by value because the coroutine frame keeps them across the wait, where
// a reference could dangle. Being static, it reaches the service only through what action
// captured.
Engine::Enumerator IAPService::WaitThen(float seconds, std::function<void()> action) {
    co_yield Engine::WaitSeconds{seconds};
    if (action) action();
}

void IAPService::RestorePurchases() { Engine::Log::Info("[IAPService] Restore Purchase"); }

std::string IAPService::GetProductPrice(const std::string& productId) const {
    if (!IsInitialized()) return {};
    const P::Product* product = controller->FindProduct(productId);
    if (!product) return {};
    // Decimal prints its digits itself: the locale's decimal point never enters.
    return fmt::format("{0} {1}", product->metadata.isoCurrencyCode, product->metadata.localizedPrice.ToString());
}

std::string IAPService::GetProductPriceWithSymbol(const std::string& productId) const {
    if (!IsInitialized()) return {};
    const P::Product* product = controller->FindProduct(productId);
    // The store's text is passed on unchanged, unlike the code and amount joined in
    // GetProductPrice.
    return product ? product->metadata.localizedPriceString : std::string{};
}

void IAPService::OnInitialized(P::IStoreController& storeController, P::IExtensionProvider& extensionProvider) {
    Engine::Log::Info("[IAPService] Initialized");
    // Once both pointers are set, StartPurchase goes to the store. Requests turned away earlier
    // were not queued, so their callers have to ask again.
    controller = &storeController;
    extensions = &extensionProvider;
}

// Neither pointer is touched, so without a successful OnInitialized purchases go on ending as
// PurchasingUnavailable.
void IAPService::OnInitializeFailed(P::InitializationFailureReason error) {
    Engine::Log::Info(fmt::format("[IAPService] Initialization failed: {0}", P::ToString(error)));
}

void IAPService::OnInitializeFailed(P::InitializationFailureReason error, const std::string& message) {
    Engine::Log::Info(fmt::format("[IAPService] Initialization failed: {0}, {1}", P::ToString(error), message));
}

// For the running product the order is OnPurchaseEnded (sent by the stored closure), the caller's
// success callback, then OnProductPurchased. For another product only the last one happens.
P::PurchaseProcessingResult IAPService::ProcessPurchase(const P::PurchaseEventArgs& purchaseEvent) {
    const Callbacks callbacks = TakeCallbacksFor(purchaseEvent.purchasedProduct.definition.id);
    if (callbacks.success) callbacks.success(purchaseEvent);
    NotifyListeners("OnProductPurchased",
                    [&](IPurchaseHandler& listener) { listener.OnProductPurchased(purchaseEvent); });
    // Nothing in the game grants content, so there is nothing to validate or hold back.
    return P::PurchaseProcessingResult::Complete;
}

void IAPService::OnPurchaseFailed(const P::Product& product, P::PurchaseFailureReason failureReason) {
    const Callbacks callbacks = TakeCallbacksFor(product.definition.id);
    // This form of the answer brings no description, so a fail callback must check for one before
    // reading it.
    if (callbacks.fail) callbacks.fail(PurchaseFailArgs{product, failureReason, std::nullopt});
    NotifyListeners("OnPurchaseFailed",
                    [&](IPurchaseHandler& listener) { listener.OnPurchaseFailed(product, failureReason); });
}

// Fail callbacks that tell causes apart must read the reason inside the description, because the
// separate one is Unknown for each answer of this form.
void IAPService::OnPurchaseFailed(const P::Product& product, const P::PurchaseFailureDescription& failureDescription) {
    const Callbacks callbacks = TakeCallbacksFor(product.definition.id);
    if (callbacks.fail)
        callbacks.fail(PurchaseFailArgs{product, P::PurchaseFailureReason::Unknown, failureDescription});
    NotifyListeners("OnPurchaseFailed",
                    [&](IPurchaseHandler& listener) { listener.OnPurchaseFailed(product, failureDescription); });
}

}  // namespace Tavro::Services
