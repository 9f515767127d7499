#pragma once

#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IPurchaseHandler.h"

namespace Tavro::Services {

/// A purchase listener that only logs, one line per notice ("[PurchaseLogHandler] OnPurchaseStarted", ...);
/// failures are error lines.
class PurchaseLogHandler : public Handler, public IPurchaseHandler {
public:
    void OnProductPurchased(const Engine::Purchasing::PurchaseEventArgs& purchaseEvent) override;
    void OnPurchaseFailed(const Engine::Purchasing::Product& product,
                          Engine::Purchasing::PurchaseFailureReason failureReason) override;
    /// Logs the description's message.
    void OnPurchaseFailed(const Engine::Purchasing::Product& product,
                          const Engine::Purchasing::PurchaseFailureDescription& failureDescription) override;
    void OnRestorePurchase(bool succeed, const std::string& errorMessage) override;
    void OnPurchaseStarted() override;
    void OnPurchaseEnded() override;

    ENGINE_REFLECT(PurchaseLogHandler)
};

}  // namespace Tavro::Services
