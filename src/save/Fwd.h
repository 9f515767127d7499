#pragma once
// Forward declarations of the save store (namespace Tavro::Save).

namespace Tavro::Save {

struct SaveSettingsAttribute;
class ISerializedData;
template <class T>
class SerializedData;
class GameSaveData;
struct CacheEntry;
class SaveUtils;
// SaveUtils::AutoSaveMono is nested: declared in SaveUtils.h.
template <class T>
struct EntryData;
template <class T>
class DataEntry;
class GameSave;
template <class K, class V>
class SerializedDictionary;
class PrefabLookUpMono;
class PrefabIdMono;

}  // namespace Tavro::Save
