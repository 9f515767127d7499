#pragma once

#include <optional>

#include "engine/services/Purchasing.h"

namespace Tavro::Services {

/// What a purchase's failure callback gets: the product, the reason and, when the store gave one, its
/// description.
struct PurchaseFailArgs {
    Engine::Purchasing::Product product;
    Engine::Purchasing::PurchaseFailureReason failureReason = Engine::Purchasing::PurchaseFailureReason::Unknown;
    std::optional<Engine::Purchasing::PurchaseFailureDescription> failureDescription;
};

}  // namespace Tavro::Services
