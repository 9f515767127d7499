#pragma once

#include <string>

#include "engine/Reflect.h"

namespace Tavro::Services {

/// One product as authored in the service template.
struct ProductId {
    /// The product's id in the purchasing service.
    std::string productId;
    /// Its id in the "GooglePlay" store.
    std::string androidId;
    /// Its id in the "AppleAppStore" and "MacAppStore" stores.
    std::string iosId;

    ENGINE_REFLECT(ProductId, productId, androidId, iosId)
};

}  // namespace Tavro::Services
