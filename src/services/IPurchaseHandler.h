#pragma once

#include <string>

#include "engine/services/Purchasing.h"

namespace Tavro::Services {

/// A purchase listener under IAPService: told of every step of every purchase, restores included. The arguments
/// are borrowed for the call.
class IPurchaseHandler {
public:
    virtual ~IPurchaseHandler() = default;

    virtual void OnProductPurchased(const Engine::Purchasing::PurchaseEventArgs& purchaseEvent) = 0;
    virtual void OnPurchaseFailed(const Engine::Purchasing::Product& product,
                                  Engine::Purchasing::PurchaseFailureReason failureReason) = 0;
    virtual void OnPurchaseFailed(const Engine::Purchasing::Product& product,
                                  const Engine::Purchasing::PurchaseFailureDescription& failureDescription) = 0;
    virtual void OnRestorePurchase(bool succeed, const std::string& errorMessage) = 0;
    virtual void OnPurchaseStarted() = 0;
    virtual void OnPurchaseEnded() = 0;

protected:
    IPurchaseHandler() = default;
    IPurchaseHandler(const IPurchaseHandler&) = default;
    IPurchaseHandler& operator=(const IPurchaseHandler&) = default;
};

}  // namespace Tavro::Services
