#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "save/CacheEntry.h"
#include "save/SerializedData.h"

namespace Tavro::Save {

/// The game's one document: a key-value bag whose values are JSON texts. Internal to the save package; game code
/// goes through DataEntry<T>.
///
/// `cache` is the live map in first-entry order (loaded keys in file order, then new keys in order of first
/// access); `keys` and `jsonValues` are its mirror in the file, rebuilt by OnBeforeSave and read by OnAfterLoad.
class GameSaveData : public SerializedData<GameSaveData> {
public:
    static constexpr SaveSettingsAttribute saveSettings{"game_save", 3};

    std::vector<std::string> keys;
    std::vector<std::string> jsonValues;
    /// Never written to a file.
    OrderedMap<std::string, CacheEntry> cache;

    /// Mirrors `cache` into the two lists: the live value's text where there is one, else the loaded text.
    void OnBeforeSave() override;
    /// Fills `cache` from the lists. A repeated key keeps its first place and its last text. Fewer keys than
    /// values throws std::out_of_range (the file is then unreadable); keys past the last value are ignored.
    void OnAfterLoad() override;

    ENGINE_REFLECT(GameSaveData, keys, jsonValues)
};

}  // namespace Tavro::Save
