#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/JsonSerializer.h"
#include "save/CacheEntry.h"

namespace Tavro::Save {

/// Typed access to the entries of the game document (internal to the save package; game code uses DataEntry).
/// Everything stays in memory until the next SaveUtils::SaveAll. Main thread only.
class GameSave {
public:
    /// The entry's value. A missing key stores `defaultValue` as a new entry (after every existing key) and
    /// returns it. A loaded text is parsed once into the live value. A text that does not read as T (wrong JSON
    /// type, a float for an int, a missing "data": every field of T must be present) logs an error naming the
    /// key and returns `defaultValue` for this read; the text is kept and saved unchanged until the game sets the
    /// entry. An entry whose live value is of another type throws std::bad_cast.
    template <class T>
    [[nodiscard]] static T Get(std::string_view key, const T& defaultValue) {
        CacheEntry* entry = FindEntry(key);
        if (!entry) {
            Set<T>(key, defaultValue);
            return defaultValue;
        }
        if (!entry->HasValue()) {
            const std::string& text = entry->json ? *entry->json : std::string();
            try {
                RequireFields(text, Engine::Reflect::TypeOf<T>());
                MakeLive<T>(*entry, Engine::JsonSerializer::FromText<T>(text));
            } catch (const Engine::JsonError& error) {
                LogBadValue(key, error.what());
                return defaultValue;
            }
        }
        return std::any_cast<const T&>(entry->value);
    }

    /// Sets the entry's live value (a new key goes after every existing key). Nothing is written to the disk.
    template <class T>
    static void Set(std::string_view key, T value) {
        MakeLive<T>(EntryFor(key), std::move(value));
    }

private:
    template <class T>
    static void MakeLive(CacheEntry& entry, T value) {
        entry.value = std::move(value);
        entry.serialize = [](const std::any& live) {
            return Engine::JsonSerializer::ToText(std::any_cast<const T&>(live), false);
        };
    }

    /// The entry of `key` in the loaded game document, or null.
    [[nodiscard]] static CacheEntry* FindEntry(std::string_view key);
    /// The entry of `key`, added at the end when missing.
    [[nodiscard]] static CacheEntry& EntryFor(std::string_view key);
    /// Throws JsonError when `text` is a JSON object that lacks a field of the record `type` (its "data").
    static void RequireFields(std::string_view text, const Engine::Reflect::TypeInfo& type);
    static void LogBadValue(std::string_view key, std::string_view reason);
};

}  // namespace Tavro::Save
