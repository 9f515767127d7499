#pragma once
// The purchasing back end used when no real store exists (always, on a desktop): a store that sells every
// registered product, with answers a test can script, and a record of what it was asked.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Purchasing.h"

namespace Engine::Purchasing {

/// What the next purchase request turns into.
struct PurchaseOutcome {
    enum class Kind { Success, Failed, FailedWithDescription };
    Kind kind = Kind::Success;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;

    [[nodiscard]] static PurchaseOutcome Success() { return {}; }
    [[nodiscard]] static PurchaseOutcome Fail(PurchaseFailureReason reason) { return {Kind::Failed, reason, {}}; }
    [[nodiscard]] static PurchaseOutcome FailWithDescription(PurchaseFailureReason reason, std::string message) {
        return {Kind::FailedWithDescription, reason, std::move(message)};
    }
};

/// Main thread only. Answers go to the listener inside the call that causes them, unless held (SetHoldAnswers),
/// in which case DeliverHeldAnswers sends them in order. Every call is recorded as a line: "initialize services
/// <environment>", "initialize <n> products", "purchase <id>", "confirm <id>", "restore"; each is also logged as
/// "[SimulatedStore] <line>".
///
/// Products get the metadata set for their id, else "USD", 0.99, "$0.99" and their id as title. A product's
/// store-specific id is its id for the store name (SetStoreName, "SimulatedStore" by default) when the product
/// has one, else its product id. Purchases succeed unless outcomes were queued; a purchase the listener answers
/// Pending stays pending until confirmed.
class SimulatedStore final : public IPurchasingBackend,
                             private IStoreController,
                             private IExtensionProvider,
                             private IAppleExtensions {
public:
    // IPurchasingBackend
    [[nodiscard]] ServicesInitialization InitializeServices(const std::string& environmentName) override;
    void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) override;
    void Detach(IStoreListener& listener) override;

    // Script
    void SetStoreName(std::string storeName) { storeName_ = std::move(storeName); }
    void SetProductMetadata(const std::string& productId, ProductMetadata metadata);
    /// The next services initialisation fails with these messages (an empty error clears the failure).
    void SetServicesInitializationError(std::string error, std::string innerError = {});
    /// Initialisation answers OnInitializeFailed(reason) or, with a message, OnInitializeFailed(reason, message).
    void SetInitializationFailure(std::optional<InitializationFailureReason> reason, std::string message = {});
    /// Outcomes for the coming purchases, in order; when none is queued a purchase succeeds.
    void QueuePurchaseOutcome(PurchaseOutcome outcome) { outcomes_.push_back(std::move(outcome)); }
    void SetRestoreAnswer(bool succeeded, std::string message = {});
    void SetHoldAnswers(bool hold) noexcept { hold_ = hold; }
    void DeliverHeldAnswers();
    [[nodiscard]] std::size_t HeldAnswerCount() const noexcept { return held_.size(); }
    /// The store delivers a purchase on its own (a re-delivered or deferred one), as ProcessPurchase.
    void DeliverPurchase(const std::string& productId);

    // Inspection
    [[nodiscard]] const std::vector<std::string>& Calls() const noexcept { return calls_; }
    /// The environment of the last services initialisation.
    [[nodiscard]] const std::string& Environment() const noexcept { return environment_; }
    [[nodiscard]] bool IsInitialized() const noexcept { return initialized_; }
    /// The registered products (after Initialize) in registration order.
    [[nodiscard]] const std::vector<Product>& Products() const override { return products_; }
    /// Ids of purchases answered Pending and not confirmed yet, oldest first.
    [[nodiscard]] const std::vector<std::string>& PendingPurchases() const noexcept { return pending_; }

    /// Back to a new store: no listener, no products, no script, no calls.
    void Reset();

private:
    // IStoreController
    [[nodiscard]] const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;
    // IExtensionProvider
    [[nodiscard]] IAppleExtensions& GetAppleExtensions() override { return *this; }
    // IAppleExtensions
    void RestoreTransactions(std::function<void(bool, std::string)> answer) override;

    void Record(std::string line);
    void Answer(std::function<void()> answer);
    void Purchased(const Product& product);

    std::string storeName_ = "SimulatedStore";
    std::vector<std::pair<std::string, ProductMetadata>> metadata_;
    std::string servicesError_;
    std::string servicesInnerError_;
    std::optional<InitializationFailureReason> initFailure_;
    std::string initFailureMessage_;
    std::deque<PurchaseOutcome> outcomes_;
    bool restoreSucceeded_ = true;
    std::string restoreMessage_;
    bool hold_ = false;
    std::deque<std::function<void()>> held_;

    IStoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::string environment_;
    std::vector<Product> products_;
    std::vector<std::string> pending_;
    int transactions_ = 0;
    std::vector<std::string> calls_;
};

/// The default store; lives for the whole run.
[[nodiscard]] SimulatedStore& Simulated();

}  // namespace Engine::Purchasing
