#pragma once
// ReflectionUtils: reading a member of an object by its name, through a registry of named accessors.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Tavro::Core {

/// Accessors are registered per class and name, as a field or a property, instance or static. A lookup tries the
/// class's field of that name, then its property, then the static members of its registered bases, nearest base
/// first. Registration happens at static initialisation or at start-up; lookups are for the main thread.
class ReflectionUtils {
public:
    enum class MemberKind { Field, Property };
    /// Reads the member of the object at `instance` (null for a static member).
    using Getter = std::function<std::any(const void* instance)>;

    /// Adds or replaces the accessor of `name` on `type`.
    static void Register(std::type_index type, std::string name, MemberKind kind, bool isStatic, Getter getter);
    /// Records `base` as the direct base of `derived`, for the static-member fallback.
    static void RegisterBase(std::type_index derived, std::type_index base);

    /// The member's value, or an empty std::any ("null") when `type` has no such field or property. A getter's own
    /// failure propagates.
    [[nodiscard]] static std::any TavGet(std::type_index type, const void* instance,
                                         std::string_view fieldOrPropertyName);
    template <class T>
    [[nodiscard]] static std::any TavGet(const T& instance, std::string_view fieldOrPropertyName) {
        return TavGet(typeid(T), &instance, fieldOrPropertyName);
    }
};

}  // namespace Tavro::Core
