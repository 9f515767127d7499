/*
 * Builds immutable animator controllers from JSON, samples their curves and looks up their states
 * by hash. LoadFile reads the text and hands it to Parse, which checks each layer and state
 * through the Read helpers and throws at the first bad value, with its place described by Where.
 * Parse also turns state names into indices and hashes, so playback needs no string comparison.
 * The key order it enforces is what the binary search in EvaluateTrack depends on.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/animation/AnimatorHash.h"
#include "engine/math/Math.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Returns nothing for an empty track, the end values outside the keys, and otherwise blends the
// two keys around seconds. With keys 1 at 0 s and 0 at 0.5 s, 0.2 s gives t = 0.4 and a value of
// 0.6.
template <typename T>
std::optional<T> EvaluateTrack(const AnimationTrack<T>& track, float seconds, T (*lerp)(T, T, float)) {
    if (track.empty()) return std::nullopt;
    if (seconds <= track.front().time) return track.front().value;
    if (seconds >= track.back().time) return track.back().value;
    // The two returns above leave only times strictly between the first and last key, so the
    // search finds a key that has another before it. Where two inner keys share a time, the later
    // one is taken as the start, which makes the value jump at that moment.
    const auto after = std::upper_bound(track.begin(), track.end(), seconds,
                                        [](float s, const AnimationKey<T>& k) { return s < k.time; });
    const auto& b = *after;
    const auto& a = *(after - 1);
    const float span = b.time - a.time;
    return lerp(a.value, b.value, span > 0.0f ? (seconds - a.time) / span : 1.0f);
}

// Also used for rotation, where each Euler angle is blended as a plain number: 350 to 10 degrees
// passes through 180, not through 0.
Vector3 LerpVector(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color LerpColor(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

// Names the place of a bad value: "<file>: layer 'Base Layer', state 'Idle', field 'length': ...".
struct Where {
    // Held by reference, so the source name must outlive this object; Parse keeps it as a local
    // beside its own parameter.
    const std::string& source;
    std::string layer;
    std::string state;

    // Callers go on to use the checked value without a return of their own, so this must always
    // throw. An empty layer or state is left out of the message.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        std::string place = source;
        if (!layer.empty()) place += fmt::format(": layer '{}'", layer);
        if (!state.empty()) place += fmt::format(", state '{}'", state);
        throw std::runtime_error(fmt::format("{}, field '{}': {}", place, field, problem));
    }
};

// Only an absent key takes the fallback; a key that is present with null or a string is an error.
float ReadNumber(const Json& obj, const char* key, float fallback, const Where& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) where.Fail(key, "expected a number");
    return it->get<float>();
}

// N is the number of components per key, 3 for vectors and 4 for colours. A missing curve yields
// an empty track, which leaves its property alone.
template <typename T, int N>
AnimationTrack<T> ReadTrack(const Json& curves, const char* key, const Where& where) {
    AnimationTrack<T> track;
    const auto it = curves.find(key);
    if (it == curves.end()) return track;
    if (!it->is_array()) where.Fail(key, "expected a list of keys");
    for (const auto& k : *it) {
        const auto value = k.is_object() ? k.find("value") : k.end();
        // The order of these tests matters: "time" may be read from a const object only after
        // contains() has confirmed it is there.
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || value == k.end() ||
            !value->is_array() || value->size() != N)
            where.Fail(key, fmt::format("each key needs a numeric 'time' and a 'value' of {} numbers", N));
        float v[4] = {};
        for (int i = 0; i < N; ++i) {
            if (!(*value)[i].is_number()) where.Fail(key, "key values must be numbers");
            v[i] = (*value)[i].get<float>();
        }
        AnimationKey<T> key2;
        key2.time = k["time"].get<float>();
        if constexpr (N == 3) key2.value = T{v[0], v[1], v[2]};
        else key2.value = T{v[0], v[1], v[2], v[3]};
        // Equal times are accepted, which allows a sudden change: 0, 0.5, 0.5 passes, while 0.5,
        // 0.4 fails.
        if (!track.empty() && key2.time < track.back().time) where.Fail(key, "keys must be in time order");
        track.push_back(key2);
    }
    return track;
}

// Empty names are refused because Parse uses an empty string to mean that a state has no next one.
std::string ReadName(const Json& obj, const Where& where) {
    const auto it = obj.find("name");
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) where.Fail("name", "expected a name");
    return it->get<std::string>();
}

}  // namespace

AnimationSample AnimationCurves::Evaluate(float seconds) const {
    AnimationSample s;
    s.localPosition = EvaluateTrack(position, seconds, &LerpVector);
    s.localEulerAngles = EvaluateTrack(rotation, seconds, &LerpVector);
    s.localScale = EvaluateTrack(scale, seconds, &LerpVector);
    s.color = EvaluateTrack(color, seconds, &LerpColor);
    return s;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& sourceName) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(fmt::format("{}: not valid JSON at byte {}: {}", sourceName, e.byte, e.what()));
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->sourceName_ = sourceName;
    Where where{sourceName, {}, {}};
    if (!root.is_object() || !root.contains("layers") || !root["layers"].is_array())
        where.Fail("layers", "expected a list of layers");

    for (const auto& layerJson : root["layers"]) {
        where.layer.clear();
        where.state.clear();
        if (!layerJson.is_object()) where.Fail("layers", "each layer must be an object");
        AnimatorLayerDefinition layer;
        layer.name = ReadName(layerJson, where);
        where.layer = layer.name;
        const auto statesIt = layerJson.find("states");
        if (statesIt != layerJson.end() && !statesIt->is_array()) where.Fail("states", "expected a list of states");
        // Runs parallel to layer.states. A state may name one that comes later in the file, so the
        // names are resolved only once the whole layer has been read.
        std::vector<std::string> nextNames;
        if (statesIt != layerJson.end()) {
            for (const auto& stateJson : *statesIt) {
                where.state.clear();
                if (!stateJson.is_object()) where.Fail("states", "each state must be an object");
                AnimatorStateDefinition state;
                state.name = ReadName(stateJson, where);
                where.state = state.name;
                for (const auto& other : layer.states)
                    if (other.name == state.name) where.Fail("name", "the layer already has a state of this name");
                state.length = ReadNumber(stateJson, "length", 0.0f, where);
                // A missing length was read as 0 and so fails here too, which makes the field
                // required. The negated form would also reject a NaN.
                if (!(state.length > 0.0f)) where.Fail("length", "expected a length in seconds above 0");
                state.speed = ReadNumber(stateJson, "speed", 1.0f, where);
                if (const auto loop = stateJson.find("loop"); loop != stateJson.end()) {
                    if (!loop->is_boolean()) where.Fail("loop", "expected true or false");
                    state.loop = loop->get<bool>();
                }
                std::string next;
                if (const auto n = stateJson.find("next"); n != stateJson.end() && !n->is_null()) {
                    if (!n->is_string()) where.Fail("next", "expected a state name");
                    next = n->get<std::string>();
                }
                // Pushed for each state, even when empty, to keep the indices of both lists
                // aligned.
                nextNames.push_back(next);
                if (const auto curves = stateJson.find("curves"); curves != stateJson.end()) {
                    if (!curves->is_object()) where.Fail("curves", "expected an object of tracks");
                    state.curves.position = ReadTrack<Vector3, 3>(*curves, "position", where);
                    state.curves.rotation = ReadTrack<Vector3, 3>(*curves, "rotation", where);
                    state.curves.scale = ReadTrack<Vector3, 3>(*curves, "scale", where);
                    state.curves.color = ReadTrack<Color, 4>(*curves, "color", where);
                }
                // CubeDestroy in Base Layer can be found by the hash of "Base Layer.CubeDestroy"
                // or of "CubeDestroy" alone.
                state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
                state.shortNameHash = AnimatorHash(state.name);
                layer.states.push_back(std::move(state));
            }
        }
        // Reads layer by reference, so it can be used only until the layer is moved into the
        // controller below.
        auto indexOf = [&](const std::string& name) {
            for (std::size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name) return static_cast<int>(i);
            return -1;
        };
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (nextNames[i].empty()) continue;
            where.state = layer.states[i].name;
            layer.states[i].next = indexOf(nextNames[i]);
            if (layer.states[i].next < 0) where.Fail("next", fmt::format("no state '{}' in this layer", nextNames[i]));
        }
        where.state.clear();
        // The first state is the default unless the file names another. In a layer without states
        // any "defaultState" is an error, since indexOf finds nothing.
        layer.defaultState = layer.states.empty() ? -1 : 0;
        if (const auto d = layerJson.find("defaultState"); d != layerJson.end()) {
            // The type test must come first, because get would throw an error without the place on
            // a non-string. The index is assigned within the condition, and a -1 never survives
            // because Fail throws.
            if (!d->is_string() || (layer.defaultState = indexOf(d->get<std::string>())) < 0)
                where.Fail("defaultState", "expected the name of a state of this layer");
        }
        controller->layers_.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, so the byte position in a parse error
    // matches the file. An empty file opens normally and is then refused by Parse as invalid JSON.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot read the animator controller", path));
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

int AnimatorController::FindState(int layer, std::int32_t hash) const noexcept {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    // Full paths are searched through the whole layer before any short name, so a full-path match
    // wins even if a state earlier in the list matches by short name.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].fullPathHash == hash) return static_cast<int>(i);
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
