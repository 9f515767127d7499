#pragma once
// The save store: one document per document type, kept in memory and written to rotating files.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/JsonSerializer.h"
#include "save/ISerializedData.h"
#include "save/SaveSettingsAttribute.h"

namespace Engine {
class AtomicFileWriter;
}

namespace Tavro::Save {

/// Static save store. Main thread only.
///
/// Files: `<data>/TavroGames/<fileName>/<fileName>_<i>.data`, i in [0, backupNumber). Saving writes the next
/// index of the ring through a temporary file in `<data>/TavroGames/` (outside the document folder, which the
/// loader reads whole) and a rename, so an interrupted save leaves the older files as they were. Loading tries
/// every file of the folder, newest first, and takes the first readable one; unreadable ones are logged as
/// "File Corrupted <path>" plus the reason. When files exist but none is readable they are moved to
/// `<data>/TavroGames/<fileName>.corrupt-<UTC time>/` before anything can overwrite them.
class SaveUtils {
public:
    /// `<DataPath()>/TavroGames`.
    [[nodiscard]] static std::string RootPath();
    [[nodiscard]] static std::string GetDirectory(std::string_view directoryName);
    [[nodiscard]] static std::string GetFilePath(std::string_view fileName, int fileIdx);

    /// The cached document of type T, loaded from its folder on first use (a new T when nothing is readable).
    /// Shared with the store, which keeps it until Reset or ResetAllData. Never throws for bad files.
    template <SaveDocument T>
    [[nodiscard]] static std::shared_ptr<T> Load() {
        auto document = LoadDocument(
            typeid(T), T::saveSettings, [] { return std::make_shared<T>(); },
            [](std::string_view text) -> std::shared_ptr<ISerializedData> {
                auto loaded = Engine::JsonSerializer::FromText<T>(text);
                auto shared = std::make_shared<T>(std::move(loaded));
                shared->OnAfterLoad();
                return shared;
            });
        return std::static_pointer_cast<T>(document);
    }

    /// Writes `document` to the next file of its ring (indented and always index 0 in the development mode).
    /// Throws std::filesystem::filesystem_error when the folder cannot be made or the file cannot be written;
    /// the document's index is then restored and every file on disk is as before.
    static void RawSave(ISerializedData& document);
    /// RawSave of every cached document in first-load order; the first failure stops it and is rethrown.
    static void SaveAll();
    /// Forgets every document, then deletes the root folder with everything in it.
    static void ResetAllData();
    static void DeleteAllSaveFiles();
    /// Deletes `directory` and its content; read-only files go too. A symbolic link is removed itself, never
    /// followed. A missing folder does nothing. Throws std::filesystem::filesystem_error; what was deleted stays
    /// deleted.
    static void DeleteDirectory(const std::filesystem::path& directory);
    /// Forgets every document. A start-up hook of the earliest stage, so each run loads from the disk.
    static void Reset();
    /// Creates the auto-save object "[Tavro] Auto Save" (kept across scene loads, with an AutoSaveMono). A
    /// start-up hook of the stage before the first scene.
    static void Instantiate();

    /// Saves every document when the application loses focus, is paused or quits (see AutoSaveMono.h).
    class AutoSaveMono;

    /// Replaces the file writer (tests inject failures); null restores the default. Not owned.
    static void SetWriterForTests(Engine::AtomicFileWriter* writer);

private:
    using Factory = std::function<std::shared_ptr<ISerializedData>()>;
    using Parser = std::function<std::shared_ptr<ISerializedData>(std::string_view text)>;
    static std::shared_ptr<ISerializedData> LoadDocument(std::type_index type, const SaveSettingsAttribute& settings,
                                                         const Factory& make, const Parser& parse);
};

}  // namespace Tavro::Save
