#pragma once
// IComponent and ComponentInfo<T>: the marker of component types and the run-time id of each.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "ecs/TypeName.h"

namespace Tavro::Ecs {

/// Empty marker that component types derive from. A component is a plain value struct whose T{} is all zero.
struct IComponent {};

/// The id of component type T, 1..N once the registry is built, 0 before and for unregistered types. Written only
/// by ComponentIdManager::Init; everything else reads it directly.
template <class T>
struct ComponentInfo {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "use ComponentId<T>() for qualified types");
    static inline int id = 0;
};

/// ComponentInfo<T>::id of the plain type (references and cv-qualifiers dropped).
template <class T>
[[nodiscard]] inline int ComponentId() noexcept {
    return ComponentInfo<std::remove_cvref_t<T>>::id;
}

[[noreturn]] void ThrowUnregisteredComponent(const std::string& typeName);

/// The id of T; std::logic_error when T was not registered before the registry was built.
template <class T>
[[nodiscard]] inline int CheckedComponentId() {
    const int id = ComponentId<T>();
    if (id == 0) [[unlikely]]
        ThrowUnregisteredComponent(FullTypeName<std::remove_cvref_t<T>>());
    return id;
}

}  // namespace Tavro::Ecs
