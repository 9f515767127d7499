#include "save/GameSave.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "save/GameSaveData.h"
#include "save/SaveUtils.h"

namespace Tavro::Save {

CacheEntry* GameSave::FindEntry(std::string_view key) {
    return SaveUtils::Load<GameSaveData>()->cache.TryGet(std::string(key));
}

CacheEntry& GameSave::EntryFor(std::string_view key) {
    auto document = SaveUtils::Load<GameSaveData>();
    if (CacheEntry* entry = document->cache.TryGet(std::string(key))) return *entry;
    return document->cache.Add(std::string(key), CacheEntry{});
}

void GameSave::RequireFields(std::string_view text, const Engine::Reflect::TypeInfo& type) {
    // A missing member would otherwise read as "keep the default" and hide a damaged entry.
    if (type.kind != Engine::Reflect::Kind::Record) return;
    const auto tree = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    // Syntax errors and non-objects are left to the serializer, which names the position or the type.
    if (tree.is_discarded() || !tree.is_object()) return;
    for (const Engine::Reflect::TypeInfo* level = &type; level; level = level->parent ? &level->parent() : nullptr)
        for (const Engine::Reflect::Field& field : level->fields)
            if (!tree.contains(field.name))
                throw Engine::JsonError("JSON value has no \"" + field.name + "\" member");
}

void GameSave::LogBadValue(std::string_view key, std::string_view reason) {
    Engine::Log::Error("[GameSave] The stored value of \"" + std::string(key) +
                       "\" cannot be read, using the default: " + std::string(reason));
}

}  // namespace Tavro::Save
