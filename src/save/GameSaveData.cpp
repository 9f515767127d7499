/*
 * Converts between the live map and two parallel lists, where the same position in both makes one
 * entry.
 */
#include "save/GameSaveData.h"

namespace Tavro::Save {

void GameSaveData::OnBeforeSave() {
    keys.clear();
    jsonValues.clear();
    keys.reserve(cache.Count());
    jsonValues.reserve(cache.Count());
    for (const auto& [key, entry] : cache) {
        keys.push_back(key);
        // An entry holding neither value nor text still adds an empty string, which keeps the
        // lists equally long.
        jsonValues.push_back(entry.HasValue() ? entry.serialize(entry.value) : entry.json.value_or(std::string()));
    }
}

void GameSaveData::OnAfterLoad() {
    for (std::size_t i = 0; i < jsonValues.size(); ++i) {
        CacheEntry entry;
        entry.json = jsonValues[i];
        cache.Set(keys.at(i), std::move(entry));
    }
}

}  // namespace Tavro::Save
