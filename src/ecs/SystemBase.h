#pragma once
// SystemBase: the base of every system. A system is made by SystemManager::Get<T>, which sets `systemManager`
// right after construction, so none of these operations may be used in a system's constructor.

#include <memory>
#include <source_location>

#include "ecs/EntityConstructors.h"
#include "ecs/Filter.h"

namespace Tavro::Ecs {

class SystemManager;

class SystemBase {
public:
    virtual ~SystemBase() = default;
    SystemBase(const SystemBase&) = delete;
    SystemBase& operator=(const SystemBase&) = delete;

    /// The world of the system's manager.
    [[nodiscard]] World& world() const;
    /// FilterExtensions::Q on the manager's world.
    [[nodiscard]] Filter Q(int tag = 0, std::source_location caller = std::source_location::current()) const {
        return FilterExtensions::Q(world(), tag, caller);
    }
    /// A new entity-constructor factory on the manager's world.
    [[nodiscard]] EntityConstructorFactory C() const { return EntityConstructorWorldExtensions::C(world()); }
    /// The manager's system of type T (made on first request). Owned by the manager.
    template <class T>
    T& Get() const;
    /// The world's injection of T, or null.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetInjection() const {
        return world().GetInjection<T>();
    }

    /// Set by the manager that made the system; not owned.
    SystemManager* systemManager = nullptr;

protected:
    SystemBase() = default;
};

}  // namespace Tavro::Ecs

// Get<T> needs the manager; its definition is in SystemManager.h.
#include "ecs/SystemManager.h"
