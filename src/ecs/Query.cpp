/*
 * Keeps a query's archetype list in step with its count buffer and produces the text that
 * describes a query and its callers.
 */
#include "ecs/Query.h"

#include <string_view>

#include "ecs/ComponentIdManager.h"

namespace Tavro::Ecs {

namespace {
std::vector<int> Ids(const BitSet& set) {
    std::vector<int> ids;
    for (int id : set.Iterate()) ids.push_back(id);
    return ids;
}
}  // namespace

void Query::AddArchetype(Archetype* archetype) {
    archetypes.push_back(archetype);
    // Filter::Run writes counts by archetype index without resizing, so both vectors must grow
    // together.
    archetypeEntityNumberBuffer.push_back(0);
    // Raised last, so handlers already find the archetype in the list.
    OnNewArchetype.Raise(archetype);
}

std::string Query::ToString() const {
    return "[+] " + ComponentIdManager::GetComponentNames(Ids(componentMask.includeComponentSet)) + " [-] " +
           ComponentIdManager::GetComponentNames(Ids(componentMask.excludeComponentSet));
}

void Query::AddCaller(const std::source_location& location) {
    const std::string file = location.file_name();
    const std::string line = std::to_string(location.line());
    std::string key = file + line;
    // The key uses the full path, so equally named files in different folders stay separate and
    // repeated runs add nothing.
    if (callers.Contains(key)) return;
    // `a\b\F.cpp` shortens to `F.cpp`; a path without a backslash stays whole.
    const auto cut = file.find_last_of('\\');
    const std::string shortName = cut == std::string::npos ? file : file.substr(cut + 1);
    callers.Add(std::move(key), shortName + " " + location.function_name() + "(): " + line);
}

}  // namespace Tavro::Ecs
