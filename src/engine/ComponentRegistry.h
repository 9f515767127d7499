#pragma once
// The component class registry: name, execution order, "at most one per object" and a factory per class.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Reflect.h"

namespace Engine {

class Component;

enum class ComponentFlags : std::uint32_t {
    None = 0,
    /// At most one per object: AddComponent returns the one already there.
    Single = 1u << 0,
};
[[nodiscard]] constexpr ComponentFlags operator|(ComponentFlags a, ComponentFlags b) noexcept {
    return static_cast<ComponentFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr bool HasFlag(ComponentFlags set, ComponentFlags flag) noexcept {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// What the engine knows of one component class. Lives for the whole process.
struct ComponentClass {
    std::type_index type = typeid(void);
    std::string name;
    /// Lower runs first, for every kind of call (Awake included); ties keep hierarchy then component order.
    int executionOrder = 0;
    ComponentFlags flags = ComponentFlags::None;
    /// A new, default-valued instance; null for classes that cannot be made by name.
    std::function<std::unique_ptr<Component>()> create;
    /// Copies the authored field values of `from` into `to` (same class); Instantiate uses it.
    std::function<void(Component& to, const Component& from)> copy;
    /// The field table of the class (its ENGINE_REFLECT list, or its nearest reflected base's), or null.
    const Reflect::TypeInfo* (*fields)() = nullptr;
    /// The address of the reflected record inside a component of this class (for the field table).
    void* (*toRecord)(Component* component) = nullptr;

    [[nodiscard]] bool IsSingle() const noexcept { return HasFlag(flags, ComponentFlags::Single); }
};

/// Process-wide registry, filled at static initialisation by ENGINE_COMPONENT and on first use of an
/// unregistered class (order 0, no flags, its C++ type name). Main thread after start-up.
class ComponentRegistry {
public:
    /// Registers (or re-registers with the same values) a class; a second class under one name is an
    /// std::invalid_argument with the duplicate-key text.
    static const ComponentClass& Register(ComponentClass info);
    [[nodiscard]] static const ComponentClass* FindByName(std::string_view name) noexcept;
    [[nodiscard]] static const ComponentClass* Find(std::type_index type) noexcept;
    template <class T>
    [[nodiscard]] static const ComponentClass& Of();

    template <class T>
    static const ComponentClass& RegisterClass(std::string name, int executionOrder, ComponentFlags flags);
};

template <class T>
const ComponentClass& ComponentRegistry::RegisterClass(std::string name, int executionOrder, ComponentFlags flags) {
    ComponentClass info;
    info.type = typeid(T);
    info.name = std::move(name);
    info.executionOrder = executionOrder;
    info.flags = flags;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    using Record = std::conditional_t<Reflect::Detail::Access::IsReflected<T>, T, Reflect::Detail::ReflectedParent<T>>;
    if constexpr (!std::is_void_v<Record>) {
        info.fields = [] { return &Reflect::TypeOf<Record>(); };
        info.toRecord = [](Component* component) -> void* {
            return static_cast<Record*>(static_cast<T*>(component));
        };
    }
    if constexpr (std::is_copy_assignable_v<T>)
        info.copy = [](Component& to, const Component& from) {
            static_cast<T&>(to) = static_cast<const T&>(from);
        };
    return Register(std::move(info));
}

template <class T>
const ComponentClass& ComponentRegistry::Of() {
    // Registration happens at static initialisation; cache only once found so a lookup made earlier is retried.
    static const ComponentClass* cached = nullptr;
    if (cached) return *cached;
    if (const ComponentClass* found = Find(typeid(T))) return *(cached = found);
    return *(cached = &RegisterClass<T>(typeid(T).name(), 0, ComponentFlags::None));
}

}  // namespace Engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)

/// Registers a component class by name with its execution order and optional ComponentFlags, at namespace scope
/// of the class's header (right after the class) or its .cpp. Registering from several translation units is
/// harmless (the same values each time).
///   ENGINE_COMPONENT(GameObjectEntity, "GameObjectEntity", -1000, Engine::ComponentFlags::Single);
/// Mind the static libraries: an object file that nothing refers to is not linked, and its registration never
/// runs. A class that is only ever made by name (from scene files) should register in its header, so that every
/// linked file that includes it registers it too, or the program links its libraries whole.
#define ENGINE_COMPONENT(Type, Name, ...)                                                                   \
    [[maybe_unused]] static const ::Engine::ComponentClass& ENGINE_DETAIL_CONCAT(engineComponentClass_,     \
                                                                                 __COUNTER__) =              \
        ::Engine::detail::RegisterComponentMacro<Type>(Name __VA_OPT__(, ) __VA_ARGS__)

namespace Engine::detail {
template <class T>
const ComponentClass& RegisterComponentMacro(const char* name, int executionOrder = 0,
                                             ComponentFlags flags = ComponentFlags::None) {
    return ComponentRegistry::RegisterClass<T>(name, executionOrder, flags);
}
}  // namespace Engine::detail
