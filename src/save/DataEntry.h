#pragma once

#include <string>
#include <utility>

#include "save/EntryData.h"
#include "save/GameSave.h"

namespace Tavro::Save {

/// A persistent variable of the game document: a key and a default. It holds no value itself; V() reads and
/// V(value) writes the document (loading it on first use). Values reach the disk at the next save.
template <class T>
class DataEntry {
public:
    std::string key;
    T defaultValue{};

    DataEntry(std::string entryKey, T entryDefault) : key(std::move(entryKey)), defaultValue(std::move(entryDefault)) {}

    /// The stored value; see GameSave::Get for a missing or unreadable one.
    [[nodiscard]] T V() const { return GameSave::Get<EntryData<T>>(key, EntryData<T>(defaultValue)).data; }
    void V(T value) const { GameSave::Set<EntryData<T>>(key, EntryData<T>(std::move(value))); }
};

}  // namespace Tavro::Save
