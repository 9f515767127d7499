#pragma once

#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "services/Handler.h"
#include "services/HandlerRef.h"
#include "services/ServiceProvider.h"

namespace Tavro::Services {

/// The base of every service: `class AnalyticsService : public Service<AnalyticsService>`. A service is a component
/// inside the ServiceProvider copy; game code reaches it through Service<T>::Instance().
template <class T>
class Service : public Engine::SceneComponent {
public:
    /// The service, found under ServiceProvider::Instance() on first use and cached for the rest of the run. Null
    /// when there is no provider, or no T on an active object under it; nothing is cached then, so the next call
    /// looks again. Borrowed pointer: valid for the current call. Main thread only.
    [[nodiscard]] static T* Instance() {
        LoadInstance();
        return Cached().Get();
    }

    /// Fills the cache unless it holds a live service (see Instance).
    static void LoadInstance() {
        if (Cached()) return;
        ServiceProvider* provider = ServiceProvider::Instance();
        Cached() = provider ? provider->template GetService<T>() : nullptr;
    }

    /// One entry per Handler on this service's object and its active descendants, depth first: each entry's Get()
    /// is the handler as an H, or null when that handler does not implement H. A new list on every call; a
    /// service calls it once, when it wakes, and keeps the result.
    template <class H>
    [[nodiscard]] std::vector<HandlerRef<H>> GetHandlers() const {
        std::vector<HandlerRef<H>> entries;
        for (Handler* handler : gameObject()->template GetComponentsInChildren<Handler>(false))
            entries.emplace_back(handler);
        return entries;
    }

    /// The first entry of GetHandlers<H>(): null when the first active handler is not an H, even if a later one
    /// is. std::out_of_range when the service has no active handler at all.
    template <class H>
    [[nodiscard]] HandlerRef<H> GetHandler() const {
        std::vector<HandlerRef<H>> entries = GetHandlers<H>();
        if (entries.empty())
            throw std::out_of_range("Index was outside the bounds of the array: the service '" + gameObject()->name +
                                    "' has no active handler.");
        return entries.front();
    }

private:
    // A function-local static, so that T need not be complete where Service<T> is instantiated as T's base.
    static Engine::Ref<T>& Cached() {
        static Engine::Ref<T> cached;
        return cached;
    }
};

}  // namespace Tavro::Services
