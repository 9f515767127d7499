#pragma once
// Readable names of C++ types for diagnostics and keyed registries.

#include <string>
#include <string_view>
#include <typeinfo>

namespace Tavro::Ecs {

namespace TypeNameDetail {
template <class T>
constexpr std::string_view PrettyName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const std::string_view marker = "T = ";
    const auto start = name.find(marker) + marker.size();
    const auto end = name.find_first_of(";]", start);
    return name.substr(start, end - start);
}
}  // namespace TypeNameDetail

/// The full name of T with its namespaces ("Tavro::Ecs::TagComp").
template <class T>
[[nodiscard]] std::string FullTypeName() {
    return std::string(TypeNameDetail::PrettyName<T>());
}

/// The name without namespaces or enclosing classes ("TagComp"); template arguments are kept as written.
[[nodiscard]] std::string SimpleTypeName(std::string_view fullName);

template <class T>
[[nodiscard]] std::string SimpleTypeName() {
    return SimpleTypeName(TypeNameDetail::PrettyName<T>());
}

/// The demangled full name of a run-time type, from its `type_info::name()` or `type_index::name()`.
[[nodiscard]] std::string DemangledTypeName(const char* mangledName);

}  // namespace Tavro::Ecs
