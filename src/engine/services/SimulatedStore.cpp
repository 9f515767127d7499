/*
 * Routes purchasing calls to the backend in use and implements the scripted one, which keeps
 * products, queued outcomes and pending ids in memory. A request is recorded, its scripted result
 * is captured, and the reply goes through Answer, which runs it at once or queues it for
 * DeliverHeldAnswers. Replies meant for the listener read listener_ only when they run, so a
 * Detach in between drops them. Initialize has to come before purchases, because it fills the list
 * their ids are looked up in.
 */
#include "engine/services/SimulatedStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/StartupHooks.h"

namespace Engine::Purchasing {

namespace {
// Borrowed; null selects the simulated store.
IPurchasingBackend* gBackend = nullptr;
}  // namespace

const char* ToString(InitializationFailureReason reason) noexcept {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

// The switch has no default, so a compiler can warn about an unhandled enumerator; a value outside
// the enum falls through to the final return.
const char* ToString(PurchaseFailureReason reason) noexcept {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type, StoreIds storeIds) {
    products_.push_back({std::move(id), type, std::move(storeIds)});
    return *this;
}

// -- Purchasing --------------------------------------------------------------------------------------------------

ServicesInitialization Purchasing::InitializeServices(const std::string& environmentName) {
    return Current().InitializeServices(environmentName);
}

void Purchasing::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
    Current().Initialize(listener, configuration);
}

void Purchasing::Detach(IStoreListener& listener) { Current().Detach(listener); }

IPurchasingBackend& Purchasing::Current() { return gBackend ? *gBackend : Simulated(); }

void Purchasing::SetBackend(IPurchasingBackend* backend) noexcept { gBackend = backend; }

// The override goes first, so later calls reach the simulated store; a custom backend is only
// dropped, not reset.
void Purchasing::ResetForTests() {
    gBackend = nullptr;
    Simulated().Reset();
}

SimulatedStore& Simulated() {
    // Built on first use, so a startup hook can call this without depending on the order in which
    // static objects are initialised.
    static SimulatedStore store;
    return store;
}

// -- SimulatedStore ----------------------------------------------------------------------------------------------

void SimulatedStore::Record(std::string line) {
    Log::Info("[SimulatedStore] " + line);
    calls_.push_back(std::move(line));
}

// Without holding, the answer runs before the caller returns, so callers must finish their own
// state changes before calling this.
void SimulatedStore::Answer(std::function<void()> answer) {
    if (hold_) held_.push_back(std::move(answer));
    else answer();
}

void SimulatedStore::DeliverHeldAnswers() {
    // Answers may cause new ones (a listener buying again); those wait for the next call while holding.
    auto batch = std::exchange(held_, {});
    // The batch is a local, so an answer that queues another cannot invalidate this loop's
    // iterators. With holding off, a new answer runs nested, ahead of the rest of the batch.
    for (auto& a : batch) a();
}

ServicesInitialization SimulatedStore::InitializeServices(const std::string& environmentName) {
    Record("initialize services " + environmentName);
    environment_ = environmentName;
    // isDone is true even on failure; the error text alone marks it. An inner error set without an
    // error is left out.
    return {true, servicesError_, servicesError_.empty() ? std::string{} : servicesInnerError_};
}

void SimulatedStore::SetServicesInitializationError(std::string error, std::string innerError) {
    servicesError_ = std::move(error);
    servicesInnerError_ = std::move(innerError);
}

void SimulatedStore::SetInitializationFailure(std::optional<InitializationFailureReason> reason,
                                              std::string message) {
    initFailure_ = reason;
    initFailureMessage_ = std::move(message);
}

// Replaces an existing entry, so each id has at most one. Initialize copies the metadata into the
// products, so a change made afterwards shows only after the next Initialize.
void SimulatedStore::SetProductMetadata(const std::string& productId, ProductMetadata metadata) {
    for (auto& [id, m] : metadata_)
        if (id == productId) {
            m = std::move(metadata);
            return;
        }
    metadata_.emplace_back(productId, std::move(metadata));
}

void SimulatedStore::SetRestoreAnswer(bool succeeded, std::string message) {
    restoreSucceeded_ = succeeded;
    restoreMessage_ = std::move(message);
}

void SimulatedStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
    Record(fmt::format("initialize {} products", configuration.Products().size()));
    listener_ = &listener;
    // Rebuilding the list invalidates product pointers and references handed out earlier.
    products_.clear();
    for (const auto& entry : configuration.Products()) {
        Product p;
        p.definition.id = entry.id;
        p.definition.type = entry.type;
        p.definition.storeSpecificId = entry.id;
        // There is no early exit, so if a store name is listed twice the later id wins.
        for (const auto& [store, storeId] : entry.storeIds)
            if (store == storeName_) p.definition.storeSpecificId = storeId;
        p.metadata = {"$0.99", entry.id, "", "USD", Decimal{99, 2}};
        for (const auto& [id, m] : metadata_)
            if (id == entry.id) p.metadata = m;
        products_.push_back(std::move(p));
    }
    // The failure is captured by value, so changing the script while this answer is held does not
    // alter it. The products are already in place by now, even when the answer is a failure.
    Answer([this, failure = initFailure_, message = initFailureMessage_] {
        if (!listener_) return;
        if (!failure) {
            initialized_ = true;
            listener_->OnInitialized(*this, *this);
        } else if (message.empty()) {
            listener_->OnInitializeFailed(*failure);
        } else {
            listener_->OnInitializeFailed(*failure, message);
        }
    });
}

void SimulatedStore::Detach(IStoreListener& listener) {
    // The comparison keeps a late Detach from an earlier listener from removing the one registered
    // after it.
    if (listener_ == &listener) listener_ = nullptr;
}

// With duplicate ids the first registered product is returned. The pointer leads into products_
// and is invalid once Initialize rebuilds it.
const Product* SimulatedStore::FindProduct(const std::string& productId) const {
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [&](const Product& p) { return p.definition.id == productId; });
    return it == products_.end() ? nullptr : &*it;
}

void SimulatedStore::Purchased(const Product& product) {
    // Works on a copy, so the registered product never gains a transaction id or a receipt.
    Product bought = product;
    bought.transactionID = fmt::format("sim-{}", ++transactions_);
    // Doubled braces print as single ones. The first purchase of "gems_100" with default names
    // gives {"Store":"SimulatedStore","TransactionID":"sim-1","Payload":"gems_100"}.
    bought.receipt = fmt::format(R"({{"Store":"{}","TransactionID":"{}","Payload":"{}"}})", storeName_,
                                 bought.transactionID, bought.definition.storeSpecificId);
    if (!listener_) return;
    if (listener_->ProcessPurchase(PurchaseEventArgs{bought}) == PurchaseProcessingResult::Pending)
        pending_.push_back(bought.definition.id);
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    Record("purchase " + productId);
    PurchaseOutcome outcome;
    // The outcome is taken at request time, not when answered, so held purchases keep the order of
    // the queue. A request for an unknown product uses one up too.
    if (!outcomes_.empty()) {
        outcome = std::move(outcomes_.front());
        outcomes_.pop_front();
    }
    Answer([this, productId, outcome] {
        if (!listener_) return;
        // Looked up when the answer runs, since a product pointer taken at request time could
        // dangle after another Initialize.
        const Product* product = FindProduct(productId);
        if (!product) {
            // The listener needs a Product to refer to, so an unavailable one is made up that
            // carries the requested id.
            Product unknown;
            unknown.definition = {productId, productId, ProductType::Consumable};
            unknown.availableToPurchase = false;
            listener_->OnPurchaseFailed(unknown, PurchaseFailureReason::ProductUnavailable);
            return;
        }
        switch (outcome.kind) {
            case PurchaseOutcome::Kind::Success: Purchased(*product); break;
            case PurchaseOutcome::Kind::Failed: listener_->OnPurchaseFailed(*product, outcome.reason); break;
            case PurchaseOutcome::Kind::FailedWithDescription:
                listener_->OnPurchaseFailed(*product, PurchaseFailureDescription{productId, outcome.reason,
                                                                                 outcome.message});
                break;
        }
    });
}

void SimulatedStore::DeliverPurchase(const std::string& productId) {
    if (const Product* product = FindProduct(productId)) {
        // The copy keeps a held delivery valid if the product list is rebuilt meanwhile. Unknown
        // ids are ignored, and nothing is recorded.
        const Product copy = *product;
        Answer([this, copy] { Purchased(copy); });
    }
}

void SimulatedStore::ConfirmPendingPurchase(const Product& product) {
    Record("confirm " + product.definition.id);
    const auto it = std::find(pending_.begin(), pending_.end(), product.definition.id);
    // Erases one entry only: an id pending twice needs two confirmations. An id that is not
    // pending changes nothing, though the call is still recorded.
    if (it != pending_.end()) pending_.erase(it);
}

void SimulatedStore::RestoreTransactions(std::function<void(bool, std::string)> answer) {
    Record("restore");
    // Needs no listener, and reports the result scripted at request time. It delivers no purchases
    // itself; DeliverPurchase does that.
    Answer([answer = std::move(answer), ok = restoreSucceeded_, message = restoreMessage_] {
        if (answer) answer(ok, message);
    });
}

// Clears the fields one by one because the shared instance stays in place; a new field has to be
// added here or it leaks into the next test. Transaction ids start again at "sim-1".
void SimulatedStore::Reset() {
    storeName_ = "SimulatedStore";
    metadata_.clear();
    servicesError_.clear();
    servicesInnerError_.clear();
    initFailure_.reset();
    initFailureMessage_.clear();
    outcomes_.clear();
    restoreSucceeded_ = true;
    restoreMessage_.clear();
    hold_ = false;
    held_.clear();
    listener_ = nullptr;
    initialized_ = false;
    environment_.clear();
    products_.clear();
    pending_.clear();
    transactions_ = 0;
    calls_.clear();
}

}  // namespace Engine::Purchasing

// A new player boot (a new test host) starts with a new store.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10000, &Engine::Purchasing::Purchasing::ResetForTests);
