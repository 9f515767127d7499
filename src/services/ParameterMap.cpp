/*
 * Gives each typed key a numeric id and a display name, and keeps the one map that events are
 * filled into. Names live in a registry apart from the map, whose entries carry only ids, so
 * ToString has to look every name up again through GetKey. The templates in the header pick a
 * NumberText overload by type and leave the formatting to this side.
 */
#include "services/ParameterMap.h"

#include <fmt/format.h>

#include <stdexcept>
#include <unordered_map>

#include "engine/Reflect.h"

namespace Tavro::Services {

namespace {

struct KeyRegistry {
    // Unsigned so that the counter wraps instead of overflowing; ids are 32-bit ints to their users.
    std::uint32_t last = 0;
    std::unordered_map<std::int32_t, std::string> names;
};

// Function-local: keys are made at static initialisation (CommonKeys), before any namespace-scope registry could
// be relied on.
KeyRegistry& Keys() {
    static KeyRegistry registry;
    return registry;
}

}  // namespace

// Counts up before use, so the first key gets 1 and 0 is not handed out until the counter wraps.
std::int32_t ParameterMap::Hash(std::string name) {
    KeyRegistry& keys = Keys();
    const auto id = static_cast<std::int32_t>(++keys.last);
    keys.names[id] = std::move(name);
    return id;
}

const std::string& ParameterMap::GetKey(std::int32_t id) {
    const KeyRegistry& keys = Keys();
    auto it = keys.names.find(id);
    if (it == keys.names.end())
        throw std::out_of_range("The given key '" + std::to_string(id) + "' was not present in the dictionary.");
    return it->second;
}

ParameterMap& ParameterMap::New() {
    static ParameterMap shared;
    shared.values_.Clear();
    return shared;
}

std::string ParameterMap::ToString() const {
    std::string text = "Params: ";
    for (const auto& [id, value] : values_) {
        text += GetKey(id);
        text += ':';
        // Set stored this function for the value's own type, so its any_cast matches. Keys "a" and
        // "b" holding 3 and true give "Params: a:3, b:True, ".
        text += value.text(value.value);
        text += ", ";
    }
    return text;
}

std::string ParameterMap::NumberText(long long value) { return std::to_string(value); }
std::string ParameterMap::NumberText(unsigned long long value) { return std::to_string(value); }
std::string ParameterMap::NumberText(double value) { return fmt::format("{}", value); }
// Kept apart from double: 0.1f prints as "0.1" here, but widened first it would print as
// "0.10000000149011612".
std::string ParameterMap::NumberText(float value) { return fmt::format("{}", value); }
std::string ParameterMap::TypeName(const std::type_info& type) { return Engine::Reflect::Detail::Demangle(type); }

}  // namespace Tavro::Services
