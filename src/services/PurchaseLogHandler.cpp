/*
 * Writes one log line for each purchase notice and changes nothing else. It keeps no state, so the
 * notices may come in any order and the lines simply follow the order of the calls. Products
 * appear by their definition id.
 */
#include "services/PurchaseLogHandler.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace Tavro::Services {

void PurchaseLogHandler::OnProductPurchased(const Engine::Purchasing::PurchaseEventArgs& purchaseEvent) {
    Engine::Log::Info("[PurchaseLogHandler] OnProductPurchased: " + purchaseEvent.purchasedProduct.definition.id);
}

// Both failure overloads write the same line shape. Only the part after the dash tells them apart:
// the reason's name here, the description's message in the other.
void PurchaseLogHandler::OnPurchaseFailed(const Engine::Purchasing::Product& product,
                                          Engine::Purchasing::PurchaseFailureReason failureReason) {
    Engine::Log::Error(fmt::format("[PurchaseLogHandler] OnPurchaseFailed: {0} - {1}", product.definition.id,
                                   Engine::Purchasing::ToString(failureReason)));
}

void PurchaseLogHandler::OnPurchaseFailed(const Engine::Purchasing::Product& product,
                                          const Engine::Purchasing::PurchaseFailureDescription& failureDescription) {
    Engine::Log::Error(fmt::format("[PurchaseLogHandler] OnPurchaseFailed: {0} - {1}", product.definition.id,
                                   failureDescription.message));
}

void PurchaseLogHandler::OnRestorePurchase(bool succeed, const std::string& errorMessage) {
    // The bool is spelled out because fmt would print it in lower case. With an empty message the
    // line still ends in " - ".
    Engine::Log::Info(
        fmt::format("[PurchaseLogHandler] OnRestorePurchase: {0} - {1}", succeed ? "True" : "False", errorMessage));
}

void PurchaseLogHandler::OnPurchaseStarted() { Engine::Log::Info("[PurchaseLogHandler] OnPurchaseStarted"); }

void PurchaseLogHandler::OnPurchaseEnded() { Engine::Log::Info("[PurchaseLogHandler] OnPurchaseEnded"); }

}  // namespace Tavro::Services
