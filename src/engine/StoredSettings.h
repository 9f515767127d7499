#pragma once
// Small persistent settings by key, kept in <DataPath()>/settings.json.

#include <string>
#include <string_view>

namespace Engine {

/// Int, float and string values by key; a key holds one value of one kind (setting another kind replaces it).
/// Main thread only.
///
/// Values live in memory from the first access (or Load) on. Save() writes them atomically (temporary file in the
/// data folder, fsync, rename), and so does every focus loss and the quit when something changed since the last
/// write. A settings file that cannot be read or parsed is logged as an error and the settings start empty; the
/// broken file is replaced at the next save.
class StoredSettings {
public:
    /// The int under `key`, or `defaultValue` when the key is missing or holds another kind.
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    /// The float under `key`, or `defaultValue` when the key is missing or holds another kind.
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    /// The string under `key`, or `defaultValue` when the key is missing or holds another kind.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes every value to settings.json now. Throws std::filesystem::filesystem_error when the folder cannot
    /// be made or the file cannot be written; the previous file then stays as it was.
    static void Save();
    /// Replaces the values in memory by the file's (empty when there is no file or it is unreadable) and
    /// subscribes the saves on focus loss and quit to the Application events (again, after ResetForTests).
    static void Load();

    /// The settings file's path under the current data folder.
    [[nodiscard]] static std::string FilePath();
};

}  // namespace Engine
