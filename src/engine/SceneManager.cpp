/*
 * Every scene switch goes through LoadPath, which reads the file, tears down the old objects,
 * builds and wakes the new ones and raises the events. LoadSceneNow calls it directly. LoadScene
 * and LoadAsync only record a resolved path in the shared state, and EndOfFrame picks it up later.
 * The build list is read from disk on first need and kept there until ResetScenes drops it.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "engine/JsonReflect.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneFile.h"
#include "engine/StartupHooks.h"

namespace Engine {
namespace detail {
std::unordered_map<std::string, Ref<GameObject>>& TemplateCache();
}

namespace {

struct ScenesState {
    std::string assetsRoot = "assets";
    // Unset means the list was not read yet; an empty list means it was read and gave no scenes.
    std::optional<std::vector<std::string>> buildPaths;
    Scene active;
    // Incremented before use, so the first loaded scene gets handle 2 and 0 stays free for "no
    // scene". ResetScenes leaves it alone, so handles do not repeat across resets.
    int lastHandle = 1;
    std::optional<std::string> pendingPath;
    // Async loads run one after another, in the order they were asked for.
    std::deque<std::pair<std::shared_ptr<SceneLoad>, std::string>> async;
    std::vector<float> asyncSteps{0.45f, 0.9f};
    Event<const Scene&> loaded;
    Event<const Scene&> unloaded;
};

ScenesState& State() {
    static ScenesState state;
    return state;
}

const std::vector<std::string>& BuildPaths() {
    ScenesState& state = State();
    if (state.buildPaths) return *state.buildPaths;
    // Set before the file is opened, so a missing or malformed file also counts as read and is not
    // tried again on each call.
    state.buildPaths.emplace();
    std::string file = state.assetsRoot + "/build.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return *state.buildPaths;  // no build list: only loads by path work
    std::ostringstream text;
    text << in.rdbuf();
    try {
        Json root = JsonReflect::Parse(text.str());
        // Both {"scenes": [...]} and a bare top-level array are accepted.
        const Json& scenes = root.is_object() && root.contains("scenes") ? root["scenes"] : root;
        if (!scenes.is_array()) throw JsonError("expected {\"scenes\": [\"Scenes/Name\", ...]}");
        for (const Json& entry : scenes) {
            if (!entry.is_string()) throw JsonError("every scene entry must be a path string");
            state.buildPaths->push_back(entry.get<std::string>());
        }
    } catch (const JsonError& error) {
        Log::Error("build.json: " + std::string(error.what()));
        // One bad entry empties the whole list, so build indices never refer to a partly read
        // file.
        state.buildPaths->clear();
    }
    return *state.buildPaths;
}

// "Scenes/Level 1" gives "Level 1"; a path without a slash is returned whole.
std::string NameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name ("Level 1") is looked up in the build list, else taken as Scenes/<name>; a path is kept.
std::string ResolvePath(std::string_view nameOrPath) {
    std::string text(nameOrPath);
    if (text.find('/') != std::string::npos) return text;
    // When two listed paths end in the same name, the earlier one wins.
    for (const std::string& path : BuildPaths())
        if (NameOf(path) == text) return path;
    return "Scenes/" + text;
}

// Compares whole paths exactly; a scene loaded from outside the list gets -1.
int BuildIndexOf(const std::string& path) {
    const auto& paths = BuildPaths();
    auto it = std::find(paths.begin(), paths.end(), path);
    return it == paths.end() ? -1 : static_cast<int>(it - paths.begin());
}

std::optional<std::string> PathOfIndex(int buildIndex) {
    const auto& paths = BuildPaths();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(paths.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return std::nullopt;
    }
    return paths[static_cast<std::size_t>(buildIndex)];
}

bool LoadPath(const std::string& path) {
    ScenesState& state = State();
    std::string display = path + ".scene.json";
    std::shared_ptr<const detail::SceneFile> file;
    // The file is read before anything is destroyed, so a failure leaves the current scene, its
    // objects and the start-up stages untouched.
    try {
        file = detail::SceneFile::Read(state.assetsRoot + "/" + display, display);
    } catch (const detail::SceneFileError& error) {
        Log::Error(error.what());
        return false;
    }
    StartupHooks::RunStage(StartupStage::BeforeFirstScene);
    bool first = !StartupHooks::HasRun(StartupStage::AfterFirstScene);

    auto& runtime = detail::Runtime::Get();
    Scene previous = state.active;
    // DestroySceneObjects is followed by ProcessDestroys so that the old objects are gone before
    // the unload event and before new ones are built.
    runtime.DestroySceneObjects();
    runtime.ProcessDestroys();
    // Skipped on the first load, when the active scene still has handle 0. During this event
    // ActiveScene still returns the old scene.
    if (previous.IsValid()) detail::GuardedCall("SceneUnloaded", [&] { state.unloaded.Raise(previous); });

    Scene next{NameOf(path), path, BuildIndexOf(path), ++state.lastHandle};
    // Set before Build and WakeSubtrees, so code that runs while the objects wake already sees the
    // new scene as active.
    state.active = next;
    runtime.activeSceneHandle = next.handle;
    std::vector<GameObject*> roots = file->Build(false);
    runtime.WakeSubtrees(roots);
    detail::GuardedCall("SceneLoaded", [&] { state.loaded.Raise(state.active); });
    // Comes last, so these hooks run after the objects woke and after the SceneLoaded listeners.
    if (first) StartupHooks::RunStage(StartupStage::AfterFirstScene);
    return true;
}


}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    // An index outside the list leaves an earlier request of the same frame pending.
    if (auto path = PathOfIndex(buildIndex)) State().pendingPath = std::move(*path);
}

void SceneManager::LoadScene(std::string_view nameOrPath) { State().pendingPath = ResolvePath(nameOrPath); }

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(int buildIndex) {
    auto path = PathOfIndex(buildIndex);
    auto load = std::make_shared<SceneLoad>();
    if (!path) {
        // progress stays at 0 here, so waiters have to test isDone.
        load->done_ = true;  // nothing to wait for; the error line says why
        return load;
    }
    State().async.emplace_back(load, *path);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string_view nameOrPath) {
    auto load = std::make_shared<SceneLoad>();
    State().async.emplace_back(load, ResolvePath(nameOrPath));
    return load;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    auto path = PathOfIndex(buildIndex);
    return path && LoadPath(*path);
}

bool SceneManager::LoadSceneNow(std::string_view nameOrPath) { return LoadPath(ResolvePath(nameOrPath)); }

const Scene& SceneManager::ActiveScene() noexcept { return State().active; }

int SceneManager::BuildSceneCount() { return static_cast<int>(BuildPaths().size()); }

std::string SceneManager::BuildScenePath(int buildIndex) {
    const auto& paths = BuildPaths();
    // Throws where PathOfIndex logs, because there is no path to return.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(paths.size()))
        throw std::out_of_range("No build scene at index " + std::to_string(buildIndex));
    return paths[static_cast<std::size_t>(buildIndex)];
}

Event<const Scene&>& SceneManager::SceneLoaded() { return State().loaded; }
Event<const Scene&>& SceneManager::SceneUnloaded() { return State().unloaded; }

void SceneManager::SetAsyncProgressSteps(std::vector<float> steps) {
    float floor = 0.0f;
    // The running floor lifts each value to at least the one before it: {0.5, 0.2, 2} becomes
    // {0.5, 0.5, 1}. With an empty list, a load happens at the first EndOfFrame that reaches it.
    for (float& step : steps) floor = step = std::clamp(std::max(step, floor), 0.0f, 1.0f);
    State().asyncSteps = std::move(steps);
}

// Advances only the front async load, by one step, then carries out the pending LoadScene. When
// both load in one call, the pending scene ends up active.
void SceneManager::EndOfFrame() {
    ScenesState& state = State();
    if (!state.async.empty()) {
        // Copies the pair, so both parts outlive the pop_front below.
        auto [load, path] = state.async.front();
        if (load->step_ < state.asyncSteps.size()) {
            // The max keeps progress from falling when SetAsyncProgressSteps puts in lower values
            // during a load.
            load->progress_ = std::max(load->progress_, state.asyncSteps[load->step_++]);
        } else {
            // Removed before loading, so requests queued by code that runs inside LoadPath are not
            // disturbed.
            state.async.pop_front();
            LoadPath(path);
            // Done even when the file could not be read (the error line says why): waiters must not hang.
            load->progress_ = 1.0f;
            load->done_ = true;
        }
    }
    if (state.pendingPath) {
        std::string path = std::move(*state.pendingPath);
        // Cleared before loading, so a LoadScene call made while the new scene wakes is kept for
        // the next EndOfFrame.
        state.pendingPath.reset();
        LoadPath(path);
    }
}

namespace detail {

// Destroys no objects and raises no SceneUnloaded. An empty `assetsRoot` keeps the current folder.
void ResetScenes(const std::string& assetsRoot) {
    ScenesState& state = State();
    std::vector<float> steps{0.45f, 0.9f};
    state.buildPaths.reset();
    state.active = Scene{};
    state.pendingPath.reset();
    state.async.clear();
    state.asyncSteps = steps;
    state.loaded.Clear();
    state.unloaded.Clear();
    if (!assetsRoot.empty()) state.assetsRoot = assetsRoot;
    TemplateCache().clear();
}

const std::string& AssetsRoot() noexcept { return State().assetsRoot; }

}  // namespace detail
}  // namespace Engine
