/*
 * Keeps one shared document per type in memory and moves it between there and a rotating set of
 * files in a folder of its own. A load returns the cached document, else the newest file that
 * parses, else a new one; files are set aside only when none of them parses. Saving steps a
 * document's index round its ring and replaces the file at that index. LoadDocument fills the
 * shared store, SaveAll walks it and Reset empties it.
 */
#include "save/SaveUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "base/OrderedMap.h"
#include "save/AutoSaveMono.h"
#include "engine/Application.h"
#include "engine/AtomicFileWriter.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/StartupHooks.h"
#include "engine/Log.h"

namespace Tavro::Save {
namespace {

namespace fs = std::filesystem;
using Engine::Log;

struct Store {
    OrderedMap<std::type_index, std::shared_ptr<ISerializedData>> cache;
    // Borrowed, and null selects the default writer; Reset clears the cache but leaves this as it
    // is.
    Engine::AtomicFileWriter* writer = nullptr;
};

Store& GetStore() {
    static Store store;
    return store;
}

Engine::AtomicFileWriter& Writer() {
    Store& store = GetStore();
    return store.writer ? *store.writer : Engine::AtomicFileWriter::Default();
}

struct Candidate {
    fs::path path;
    std::string name;
    std::int64_t modifiedNs = 0;
    std::optional<std::int64_t> index;  // from a "<fileName>_<i>.data" name
};

std::optional<std::int64_t> IndexFromName(const std::string& name, std::string_view fileName) {
    const std::string prefix = std::string(fileName) + "_";
    const std::string suffix = ".data";
    // The length rule leaves at least one character between prefix and suffix, so the two cannot
    // overlap. For the name game_save, game_save_12.data gives 12.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    std::int64_t index = 0;
    auto [end, error] = std::from_chars(first, last, index);
    // from_chars stops at the first character that is not a digit, so 1x is refused by the end
    // test; it also accepts a minus sign, hence the range test.
    if (error != std::errc() || end != last || index < 0) return std::nullopt;
    return index;
}

// Newest first by nanosecond write time. Files written within one timestamp tick are ordered by the ring: a file
// whose index is the successor of another's is the newer one. Names are sorted first so that neither the
// listing order nor a full cycle of ties (no newest) can make the choice vary between runs.
std::vector<Candidate> ListNewestFirst(const fs::path& folder, const SaveSettingsAttribute& settings) {
    std::vector<Candidate> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        if (!entry.is_regular_file(error)) continue;
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0) continue;
        Candidate candidate;
        candidate.path = entry.path();
        candidate.name = entry.path().filename().string();
        candidate.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        // A file with any other name stays a candidate without an index, so it is placed by write
        // time alone.
        candidate.index = IndexFromName(candidate.name, settings.fileName);
        files.push_back(std::move(candidate));
    }
    std::sort(files.begin(), files.end(), [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
    std::stable_sort(files.begin(), files.end(),
                     [](const Candidate& a, const Candidate& b) { return a.modifiedNs > b.modifiedNs; });

    const std::int64_t n = std::max(1, settings.backupNumber);
    auto isSuccessor = [n](const Candidate& newer, const Candidate& older) {
        // In a ring of 3, index 0 follows 2, as (2 + 1) % 3 is 0, so of files 0 and 2 with equal
        // times, 0 is the newer.
        return newer.index && older.index && (*older.index + 1) % n == *newer.index % n;
    };
    std::vector<Candidate> ordered;
    ordered.reserve(files.size());
    for (std::size_t start = 0; start < files.size();) {
        std::size_t end = start;
        while (end < files.size() && files[end].modifiedNs == files[start].modifiedNs) ++end;
        std::vector<Candidate> group(std::make_move_iterator(files.begin() + static_cast<std::ptrdiff_t>(start)),
                                     std::make_move_iterator(files.begin() + static_cast<std::ptrdiff_t>(end)));
        while (!group.empty()) {
            // Picks the file that no other in the group succeeds. A file is not compared with
            // itself, because in a ring of 1 each index is its own successor.
            auto newest = std::find_if(group.begin(), group.end(), [&](const Candidate& c) {
                return std::none_of(group.begin(), group.end(),
                                    [&](const Candidate& other) { return &other != &c && isSuccessor(other, c); });
            });
            // With 0, 1 and 2 all tied in a ring of 3, each has a successor, so the first by name
            // is taken. That breaks the cycle, and the rest follow as 2, then 1.
            if (newest == group.end()) newest = group.begin();
            ordered.push_back(std::move(*newest));
            group.erase(newest);
        }
        start = end;
    }
    return ordered;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Could not open " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw std::runtime_error("Could not read " + path.string());
    return text.str();
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

// Keeps unreadable files out of the ring so the next saves cannot overwrite what may still be recovered by hand.
void Quarantine(const fs::path& folder, std::string_view fileName, const std::vector<Candidate>& files) {
    const std::string base = std::string(fileName) + ".corrupt-" + UtcStamp();
    fs::path target = folder.parent_path() / base;
    try {
        // The stamp counts whole seconds, so another move within the same second finds the name
        // taken and gets -2, then -3.
        for (int suffix = 2; fs::exists(target); ++suffix)
            target = folder.parent_path() / (base + "-" + std::to_string(suffix));
        fs::create_directory(target);
        // Files move one by one. If a rename fails, those already moved stay in the target and the
        // error is only logged, so loading still goes on to a new document.
        for (const Candidate& file : files) fs::rename(file.path, target / file.name);
        Log::Warning("[SaveUtils] Unreadable save files moved to " + target.string());
    } catch (const std::exception& error) {
        Log::Error("[SaveUtils] Could not move unreadable save files to " + target.string() + ": " + error.what());
    }
}

}  // namespace

std::string SaveUtils::RootPath() { return (fs::path(Engine::Application::DataPath()) / "TavroGames").string(); }

std::string SaveUtils::GetDirectory(std::string_view directoryName) {
    return (fs::path(RootPath()) / directoryName).string();
}

std::string SaveUtils::GetFilePath(std::string_view fileName, int fileIdx) {
    return (fs::path(GetDirectory(fileName)) / (std::string(fileName) + "_" + std::to_string(fileIdx) + ".data"))
        .string();
}

std::shared_ptr<ISerializedData> SaveUtils::LoadDocument(std::type_index type, const SaveSettingsAttribute& settings,
                                                         const Factory& make, const Parser& parse) {
    Store& store = GetStore();
    // The files are read only on a cache miss, so callers share one document and its unsaved
    // changes until Reset.
    if (auto* cached = store.cache.TryGet(type)) return *cached;

    auto fresh = [&] {
        std::shared_ptr<ISerializedData> document = make();
        store.cache.Set(type, document);
        return document;
    };
    const fs::path folder = GetDirectory(settings.fileName);
    std::error_code error;
    if (!fs::is_directory(folder, error)) return fresh();

    std::vector<Candidate> files;
    try {
        files = ListNewestFirst(folder, settings);
    } catch (const std::exception& failure) {
        Log::Error("[SaveUtils] Could not list " + folder.string() + ": " + failure.what());
        return fresh();
    }
    for (const Candidate& file : files) {
        try {
            std::shared_ptr<ISerializedData> document = parse(ReadWhole(file.path));
            store.cache.Set(type, document);
            return document;
        } catch (const std::exception& failure) {
            Log::Error("File Corrupted " + file.path.string());
            Log::Error(failure.what());
        }
    }
    // Reached only when no file could be used. An empty folder has nothing to move, and if one
    // file parses the bad ones stay where they are.
    if (!files.empty()) Quarantine(folder, settings.fileName, files);
    return fresh();
}

void SaveUtils::RawSave(ISerializedData& document) {
    const SaveSettingsAttribute& settings = document.Settings();
    const bool editor = Engine::Application::IsEditor();
    const fs::path root = RootPath();
    fs::create_directories(GetDirectory(settings.fileName));

    // 64-bit with a non-negative remainder: a stored -2 or INT_MAX still lands inside the ring.
    const std::int64_t n = editor ? 1 : std::max(1, settings.backupNumber);
    const int previous = document.CurrentFileIdx();
    // In a ring of 3, 2 goes to 0; a stored -2 gives -1 % 3 = -1, which the next line lifts to 2.
    std::int64_t next = (static_cast<std::int64_t>(previous) + 1) % n;
    if (next < 0) next += n;
    // The index and the version are set before the text is made, so the file carries the values of
    // this save.
    document.SetCurrentFileIdx(static_cast<int>(next));
    document.SetApplicationVersionAtLastSave(Engine::Application::Version());
    try {
        document.OnBeforeSave();
        const std::string text = document.ToJsonText(editor);
        Writer().Replace(GetFilePath(settings.fileName, static_cast<int>(next)), text, root);
    } catch (...) {
        // A failed save gives the old index back, so the next attempt aims at the same file
        // instead of skipping one.
        document.SetCurrentFileIdx(previous);
        throw;
    }
}

void SaveUtils::SaveAll() {
    // A copy: a document's save hook must not be able to invalidate the iteration.
    std::vector<std::shared_ptr<ISerializedData>> documents;
    for (const auto& [type, document] : GetStore().cache) documents.push_back(document);
    for (const auto& document : documents) RawSave(*document);
}

void SaveUtils::ResetAllData() {
    // The cache is dropped as well as the files, because documents left in it would be written
    // back by the next SaveAll.
    Reset();
    DeleteAllSaveFiles();
}

void SaveUtils::DeleteAllSaveFiles() { DeleteDirectory(RootPath()); }

void SaveUtils::DeleteDirectory(const fs::path& directory) {
    const fs::file_status status = fs::symlink_status(directory);
    if (fs::is_symlink(status)) {
        fs::remove(directory);  // the link, never what it points to
        return;
    }
    if (!fs::is_directory(status)) return;
    // Listed in full before anything is deleted, as it is unspecified whether a running directory
    // iterator sees such changes.
    std::vector<fs::directory_entry> entries(fs::directory_iterator(directory), fs::directory_iterator{});
    for (const fs::directory_entry& entry : entries) {
        const fs::file_status entryStatus = entry.symlink_status();
        if (fs::is_directory(entryStatus)) {
            DeleteDirectory(entry.path());
            continue;
        }
        // fs::permissions follows links, so for a link it would change the file it points to.
        if (!fs::is_symlink(entryStatus)) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        fs::remove(entry.path());
    }
    fs::remove(directory);
}

// Drops the documents without writing them. A caller still holding one keeps it alive, but SaveAll
// no longer reaches it.
void SaveUtils::Reset() { GetStore().cache.Clear(); }

// The object has to outlive scene changes, or the focus, pause and quit notices would stop
// reaching AutoSaveMono after a load.
void SaveUtils::Instantiate() {
    Engine::GameObject* object = Engine::GameObject::Create("[Tavro] Auto Save");
    Engine::KeepAcrossLoads(object);
    object->AddComponent<AutoSaveMono>();
}

// Here rather than beside AutoSaveMono: this object file is linked by every program that uses the store.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, &SaveUtils::Reset);
ENGINE_STARTUP_HOOK(Engine::StartupStage::BeforeFirstScene, 0, &SaveUtils::Instantiate);

void SaveUtils::SetWriterForTests(Engine::AtomicFileWriter* writer) { GetStore().writer = writer; }

}  // namespace Tavro::Save
