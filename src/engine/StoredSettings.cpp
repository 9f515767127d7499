/*
 * Keeps settings in an in-memory map that is filled from a JSON file on first access and written
 * back as a whole. Getters and setters reach the map through Loaded(), which triggers Load() once.
 * Changes only set a dirty flag; Save() writes the map and clears the flag, and the focus-loss and
 * quit listeners that Load() installs call it when the flag is set.
 */
#include "engine/StoredSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "base/OrderedMap.h"
#include "engine/Application.h"
#include "engine/AtomicFileWriter.h"
#include "engine/JsonReflect.h"
#include "engine/Log.h"

namespace Engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct State {
    OrderedMap<std::string, Value> values;
    bool loaded = false;
    bool dirty = false;
    // Kept so that a repeated Load can remove the subscriptions of the one before.
    Event<bool>::Token focusToken = 0;
    Event<>::Token quitToken = 0;
};

State& GetState() {
    static State state;
    return state;
}

// The way in for code that needs the file's values. Load itself uses GetState, as it is what fills
// them.
State& Loaded() {
    State& state = GetState();
    if (!state.loaded) StoredSettings::Load();
    return state;
}

// The file keeps one section per kind so that a reader of any build sees the kinds without guessing from numbers.
Json ToJson(const OrderedMap<std::string, Value>& values) {
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    // Each value goes to the section of the type it holds, so an int 1 and a float 1 stay
    // different kinds after a reload.
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = JsonReflect::Write(f, Reflect::TypeOf<float>());
        else strings[key] = std::get<std::string>(value);
    }
    Json out = Json::object();
    out["ints"] = std::move(ints);
    out["floats"] = std::move(floats);
    out["strings"] = std::move(strings);
    return out;
}

// Builds a separate map and throws on a wrong shape, so the caller gets the whole file or nothing.
// A missing section is skipped. Sections are read as ints, floats, strings, so a key found in
// several keeps the kind read last.
OrderedMap<std::string, Value> FromJson(const Json& in) {
    if (!in.is_object()) throw JsonError("settings must be a JSON object");
    OrderedMap<std::string, Value> values;
    auto section = [&](const char* name, auto read) {
        auto it = in.find(name);
        if (it == in.end()) return;
        if (!it->is_object()) throw JsonError(std::string("settings section '") + name + "' must be an object");
        // The path, such as "ints.volume", tells the reader function which entry it is working on.
        for (const auto& [key, value] : it->items()) values.Set(key, read(value, std::string(name) + "." + key));
    };
    section("ints", [](const Json& v, const std::string& path) -> Value {
        int out = 0;
        JsonReflect::Read(v, &out, Reflect::TypeOf<int>(), nullptr, path);
        return out;
    });
    section("floats", [](const Json& v, const std::string& path) -> Value {
        float out = 0.0f;
        JsonReflect::Read(v, &out, Reflect::TypeOf<float>(), nullptr, path);
        return out;
    });
    section("strings", [](const Json& v, const std::string& path) -> Value {
        std::string out;
        JsonReflect::Read(v, &out, Reflect::TypeOf<std::string>(), nullptr, path);
        return out;
    });
    return values;
}

// Called from Application notices: a failing save must not stop the other listeners or the frame.
void SaveIfChanged() {
    if (!GetState().dirty) return;
    try {
        StoredSettings::Save();
    } catch (const std::exception& error) {
        Log::Error("[StoredSettings] Save failed: " + Log::DescribeException(error));
    }
}

template <class T>
void Set(std::string_view key, T value) {
    // Loading comes first; otherwise a later first read would load the file over the new value.
    State& state = Loaded();
    state.values.Set(std::string(key), Value(std::move(value)));
    state.dirty = true;
}

// Null both for a missing key and for a value of another kind, which is how the getters fall back
// to their default. The pointer leads into the map, so use it before the map changes.
template <class T>
const T* Find(std::string_view key) {
    const Value* value = Loaded().values.TryGet(std::string(key));
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

std::string StoredSettings::FilePath() {
    return (std::filesystem::path(Application::DataPath()) / "settings.json").string();
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool StoredSettings::HasKey(std::string_view key) { return Loaded().values.Contains(std::string(key)); }

void StoredSettings::DeleteKey(std::string_view key) {
    // Removing a key that is not there leaves the dirty flag alone and causes no write.
    if (Loaded().values.Remove(std::string(key))) GetState().dirty = true;
}

void StoredSettings::DeleteAll() {
    State& state = Loaded();
    state.values.Clear();
    state.dirty = true;
}

void StoredSettings::Save() {
    State& state = Loaded();
    const std::filesystem::path path = FilePath();
    // Creates the data folder on the first save, when it may not exist yet.
    std::filesystem::create_directories(path.parent_path());
    AtomicFileWriter::Default().Replace(path, JsonReflect::Dump(ToJson(state.values), true));
    // Reached only when the write succeeded. After a throw the settings stay dirty, so the next
    // focus loss or quit tries again.
    state.dirty = false;
}

void StoredSettings::Load() {
    State& state = GetState();
    // Set before reading, so a missing or unreadable file is not read again on every access.
    state.loaded = true;
    state.dirty = false;
    // Changes not yet saved are dropped here.
    state.values.Clear();

    // Unsubscribing first leaves one listener per event however often Load runs. This comes before
    // the file check, so settings that start without a file are saved on focus loss and quit too.
    Application::FocusChanged().Unsubscribe(state.focusToken);
    Application::Quitting().Unsubscribe(state.quitToken);
    state.focusToken = Application::FocusChanged().Subscribe([](bool focused) {
        if (!focused) SaveIfChanged();
    });
    state.quitToken = Application::Quitting().Subscribe([] { SaveIfChanged(); });

    const std::string path = FilePath();
    std::error_code error;
    // The error_code form does not throw; a path that cannot be checked counts as no file.
    if (!std::filesystem::exists(path, error)) return;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("cannot open the file");
        std::ostringstream text;
        text << file.rdbuf();
        state.values = FromJson(JsonReflect::Parse(text.str()));
    } catch (const std::exception& failure) {
        state.values.Clear();
        Log::Error("[StoredSettings] " + path + " is unreadable, starting with empty settings: " + failure.what());
    }
}

}  // namespace Engine
