#pragma once
// SystemManager: the per-world registry of systems by exact type. Get<T> makes a system on first request, wires
// it to the manager, announces it through onNewSystem and only then stores it. The manager owns its systems.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "base/Event.h"
#include "ecs/SystemBase.h"

namespace Tavro::Ecs {

class World;

class SystemManager {
public:
    explicit SystemManager(World& world) : world(world) {}
    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;

    /// The one system of type T. A throwing constructor or handler leaves nothing stored (the next Get<T> makes and
    /// announces a fresh one). A handler must not request T itself.
    template <class T>
    T& Get() {
        static_assert(std::is_base_of_v<SystemBase, T>, "systems derive from SystemBase");
        if (auto it = systems_.find(std::type_index(typeid(T))); it != systems_.end())
            return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>();
        system->systemManager = this;
        T& result = *system;
        Add(std::move(system), std::type_index(typeid(T)));
        return result;
    }

    /// Announces `system`, then stores it under `type`; a type already stored throws the duplicate-key
    /// std::invalid_argument after the announcement, keeping the earlier system.
    void Add(std::unique_ptr<SystemBase> system, std::type_index type);

    World& world;
    Event<SystemBase&> onNewSystem;

private:
    std::unordered_map<std::type_index, std::unique_ptr<SystemBase>> systems_;
};

template <class T>
T& SystemBase::Get() const {
    return systemManager->Get<T>();
}

}  // namespace Tavro::Ecs
