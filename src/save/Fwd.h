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
template <class T>
struct EntryData;
template <class T>
class DataEntry;
class GameSave;
template <class K, class V>
class SerializedDictionary;

}  // namespace Tavro::Save
