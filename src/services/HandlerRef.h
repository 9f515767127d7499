#pragma once

#include "engine/Ref.h"
#include "services/Handler.h"

namespace Tavro::Services {

/// One entry of Service<T>::GetHandlers<H>(): a handler seen through its interface H, safe to keep across frames.
///
/// Get() is null when the handler does not implement H (the entry is "empty") and also once the handler has
/// been destroyed, so a service that keeps its entries never calls into freed memory. The cast is made on each
/// Get() rather than stored, so that an entry copied along with its service (Instantiate remaps the Ref) never
/// pairs one object's Ref with another object's interface.
template <class H>
class HandlerRef {
public:
    HandlerRef() noexcept = default;
    explicit HandlerRef(Handler* handler) noexcept : handler_(handler) {}

    /// The handler as an H, or null (see the class). Borrowed: valid for the current call.
    [[nodiscard]] H* Get() const noexcept { return dynamic_cast<H*>(handler_.Get()); }
    /// The handler itself whatever its interfaces, or null once destroyed. Borrowed: valid for the current call.
    [[nodiscard]] Handler* GetHandler() const noexcept { return handler_.Get(); }

private:
    Engine::Ref<Handler> handler_;
};

}  // namespace Tavro::Services
