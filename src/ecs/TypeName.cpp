/*
 * Shortens full type names and makes run-time type names readable.
 */
#include "ecs/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tavro::Ecs {

std::string SimpleTypeName(std::string_view fullName) {
    // The last "::" outside template brackets starts the simple name.
    int depth = 0;
    // For "A::B<C::D>" start becomes 3; the inner "::" sits at depth 1 and is skipped, which gives
    // "B<C::D>".
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && fullName[i + 1] == ':') start = i + 2;
    }
    return std::string(fullName.substr(start));
}

std::string DemangledTypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter; on failure the
    // mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangledName);
}

}  // namespace Tavro::Ecs
