#pragma once
// TypeManager: the ordered list of component types the registry numbers.
//
// Types cannot be discovered at run time here, so the composition root hands the list over with Register before the
// first world (the player and each test binary, with the concatenated type lists of their layers).

#include <memory>
#include <string>
#include <vector>

#include "ecs/ComponentInfo.h"
#include "ecs/ComponentPool.h"
#include "ecs/TypeList.h"

namespace Tavro::Ecs {

/// What the registry keeps per component type: its simple name, its pool factory and its id slot.
struct ComponentTypeInfo {
    std::string name;
    std::unique_ptr<IComponentPool> (*makePool)();
    int* id;  // ComponentInfo<T>::id, written by ComponentIdManager::Init
};

class TypeManager {
public:
    /// The types in id order; runs Init first while the list is empty.
    static const std::vector<ComponentTypeInfo>& GetComponentTypes();

    /// The discovery step. Nothing can be discovered on this platform: the list only holds what Register added.
    static void Init();

    /// Appends the types of `list` that are not in the list yet, in order. Must happen while the id tables are not
    /// built (before the first world, or after ComponentIdManager::Reset); std::logic_error otherwise.
    template <class... Ts>
    static void Register(TypeList<Ts...> = {}) {
        ThrowIfBuilt();
        (Append(Info<std::remove_cvref_t<Ts>>()), ...);
    }

    /// The registered types; only appended to, never cleared.
    static std::vector<ComponentTypeInfo> components;

private:
    template <class T>
    static ComponentTypeInfo Info() {
        return {SimpleTypeName<T>(), +[]() -> std::unique_ptr<IComponentPool> {
                    return std::make_unique<ComponentPool<T>>();
                },
                &ComponentInfo<T>::id};
    }
    static void Append(ComponentTypeInfo info);
    static void ThrowIfBuilt();
};

}  // namespace Tavro::Ecs
