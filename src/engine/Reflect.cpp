#include "engine/Reflect.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Reflect {

FieldRef FindField(const TypeInfo& type, void* object, std::string_view name) {
    // Most derived level first, so a derived field shadows a base field of the same name.
    for (const Field& field : type.fields)
        if (field.name == name) return {&field, field.Address(object)};
    if (type.parent) return FindField(type.parent(), type.toParent(object), name);
    return {};
}

namespace Detail {

TypeInfo MakeBuiltin(Kind kind, const char* name, const std::type_info& type) {
    TypeInfo info;
    info.kind = kind;
    info.name = name;
    info.cppType = &type;
    return info;
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && isSpace(part.front())) part.remove_prefix(1);
        while (!part.empty() && isSpace(part.back())) part.remove_suffix(1);
        if (!part.empty()) names.emplace_back(part);
        start = end + 1;
    }
    return names;
}

}  // namespace Detail
}  // namespace Engine::Reflect
