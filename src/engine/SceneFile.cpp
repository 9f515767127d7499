/*
 * Turns a JSON list of objects into live objects or templates, in two stages that can be repeated
 * separately. Read parses the text once and throws when the file as a whole is unusable; Build
 * then walks the kept JSON and logs problems in single entries, so one bad field does not cost the
 * rest. Build creates all objects first, then links parents, then fills values and components.
 * References met on the way are queued in LoadContext and resolved last, because they may point
 * forward in the file. Wakes stay held throughout, so no component wakes half filled.
 */
#include "engine/SceneFile.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/JsonReflect.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace Engine::detail {

// Complete only in this file, which is why the destructor is defaulted below instead of where the
// class is declared: the owning pointer needs the full type to delete it.
struct SceneFile::Data {
    Json objects;  // the array of objects
};

namespace {

// "file: object 'Cube' (id 3)" - the prefix of every message about one object.
std::string ObjectLabel(const std::string& file, const std::string& name, long long id) {
    return file + ": object '" + name + "' (id " + std::to_string(id) + ")";
}

// One reference waiting for Resolve. `value` is a bare address inside a component's record, so
// that storage must stay in place until the queue has been worked off.
struct PendingRef {
    void* value;
    const RefKind* kind;
    Json raw;
    std::string where;
};

// Reads the "ref" custom kind: checks the form now, resolves once every object of the file exists.
class LoadContext final : public JsonContext {
public:
    std::string where;  // message prefix of the field being read
    std::vector<PendingRef> pending;

    // A malformed reference throws here, and ReadComponent catches it and logs it against that one
    // field. A well-formed one is only queued, so its target may still prove missing later.
    void ReadCustom(const Json& in, void* value, const Reflect::TypeInfo& type, const std::string& path) override {
        if (type.customKind != "ref") throw JsonError("unsupported field kind '" + type.customKind + "' " +
                                                      JsonReflect::Where(path));
        const auto* kind = static_cast<const RefKind*>(type.customData);
        if (in.is_null()) {
            // Null needs no lookup, so it is assigned at once and never enters the queue.
            kind->assign(value, nullptr);
            return;
        }
        bool isRef = in.is_object() && in.contains("ref") && in["ref"].is_number_integer();
        bool isAsset = in.is_object() && in.contains("asset") && in["asset"].is_string();
        if (!isRef && !isAsset)
            throw JsonError("expected a reference ({\"ref\": id} or {\"asset\": \"path\"}) " +
                            JsonReflect::Where(path));
        if (isRef && in.contains("component") && !in["component"].is_string())
            throw JsonError("\"component\" must be a class name " + JsonReflect::Where(path));
        if (isRef && in.contains("index") && !in["index"].is_number_integer())
            throw JsonError("\"index\" must be an integer " + JsonReflect::Where(path));
        // The message prefix is stored with the entry because `where` will name another component
        // by the time Resolve runs.
        pending.push_back(PendingRef{value, kind, in, where + ", field '" + path + "'"});
    }

    // Writes the live object's instance id, not an id from a file; ReadCustom does not accept this
    // form as a reference.
    Json WriteCustom(const void* value, const Reflect::TypeInfo& type, const std::string&) override {
        const auto* kind = static_cast<const RefKind*>(type.customData);
        Object* object = kind->get(value);
        return object ? Json{{"instanceId", object->InstanceId()}} : Json(nullptr);
    }
};

// The object itself is tried before its components, which go in component order. A field whose
// kind accepts several of them therefore gets the earliest, and null means nothing fits.
Object* FirstAccepted(GameObject& object, const RefKind& kind) {
    if (kind.accepts(&object)) return &object;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (kind.accepts(object.ComponentAt(i))) return object.ComponentAt(i);
    return nullptr;
}

// Each failure is logged and returns before the assignment, so the field keeps the value it had.
// An asset path goes through Resources, while an id is looked up only among the objects of this
// file.
void Resolve(const PendingRef& ref, const std::unordered_map<long long, GameObject*>& byId) {
    const Json& raw = ref.raw;
    Object* target = nullptr;
    if (raw.contains("asset")) {
        std::string path = raw["asset"].get<std::string>();
        GameObject* asset = Resources::Load(path);
        if (!asset) {
            Log::Error(ref.where + ": no template at \"" + path + "\"");
            return;
        }
        target = FirstAccepted(*asset, *ref.kind);
        if (!target) {
            Log::Error(ref.where + ": the template \"" + path + "\" has nothing of the field's type");
            return;
        }
    } else {
        long long id = raw["ref"].get<long long>();
        auto it = byId.find(id);
        if (it == byId.end()) {
            Log::Error(ref.where + ": no object with id " + std::to_string(id) + " in this file");
            return;
        }
        GameObject& object = *it->second;
        if (raw.contains("component")) {
            std::string className = raw["component"].get<std::string>();
            long long index = raw.value("index", 0LL);
            long long seen = 0;
            // The counter moves only on a matching class name. With components A, B, A and index
            // 1, the first A compares 0, B is passed over, and the second A compares 1 and is
            // taken. A negative index matches nothing and ends in the error below.
            for (std::size_t i = 0; i < object.ComponentCount() && !target; ++i)
                if (object.ComponentAt(i)->Class().name == className && seen++ == index) target = object.ComponentAt(i);
            if (!target) {
                Log::Error(ref.where + ": object " + std::to_string(id) + " has no component '" + className +
                           "' at index " + std::to_string(index));
                return;
            }
        } else {
            target = FirstAccepted(object, *ref.kind);
            if (!target) {
                Log::Error(ref.where + ": object " + std::to_string(id) + " has nothing of the field's type");
                return;
            }
        }
    }
    // A target picked by class name has not been tested against the field's kind, unlike one from
    // FirstAccepted, so the result of the assignment has to be checked.
    if (!ref.kind->assign(ref.value, target)) Log::Error(ref.where + ": the referred object has the wrong type");
}

// On false, `out` may already hold the leading numbers, so callers pass a scratch buffer and not
// the real destination.
bool ReadFloats(const Json& in, float* out, std::size_t count) {
    if (!in.is_array() || in.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!in[i].is_number()) return false;
        out[i] = in[i].get<float>();
    }
    return true;
}

// The overload follows from the destination's type and reads a fixed number of floats; the count
// given to ReadVector has to agree with it.
void Store(Vector2& out, const float* v) { out = Vector2{v[0], v[1]}; }
void Store(Vector3& out, const float* v) { out = Vector3{v[0], v[1], v[2]}; }
void Store(Quaternion& out, const float* v) { out = Quaternion{v[0], v[1], v[2], v[3]}; }

// A missing key leaves `out` as it was, and so does a malformed one after its error. `count` may
// be at most 4, the size of the scratch array.
template <class V>
void ReadVector(const Json& pose, const char* key, V& out, std::size_t count, const std::string& label) {
    if (!pose.contains(key)) return;
    float values[4] = {};
    if (!ReadFloats(pose[key], values, count)) {
        Log::Error(label + ", field 'transform." + key + "': expected an array of " + std::to_string(count) +
                   " numbers");
        return;
    }
    Store(out, values);
}

void ReadPose(const Json& pose, Transform& transform, const std::string& label) {
    if (!pose.is_object()) {
        Log::Error(label + ", field 'transform': expected an object");
        return;
    }
    ReadVector(pose, "pos", transform.localPosition, 3, label);
    // Euler angles take precedence: when both keys are present, "rot" is not looked at.
    if (pose.contains("euler")) {
        Vector3 euler{};
        ReadVector(pose, "euler", euler, 3, label);
        transform.localRotation = Quaternion::Euler(euler);
    } else if (pose.contains("rot")) {
        ReadVector(pose, "rot", transform.localRotation, 4, label);
    }
    ReadVector(pose, "scale", transform.localScale, 3, label);
    // The rect fields are read only if the object was created with a RectTransform; on a plain
    // transform these keys are passed over without a message.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
        ReadVector(pose, "anchorMin", rect->anchorMin, 2, label);
        ReadVector(pose, "anchorMax", rect->anchorMax, 2, label);
        ReadVector(pose, "pivot", rect->pivot, 2, label);
        ReadVector(pose, "sizeDelta", rect->sizeDelta, 2, label);
        ReadVector(pose, "anchoredPosition", rect->anchoredPosition, 2, label);
    }
}

// Adds one component and fills it from its JSON. A failure in the type or the creation drops the
// whole component, whereas a bad field is logged and the loop goes on to the next key.
void ReadComponent(const Json& raw, GameObject& object, const std::string& label, LoadContext& context,
                   std::vector<std::pair<Component*, const ComponentClass*>>& made) {
    if (!raw.is_object() || !raw.contains("type") || !raw["type"].is_string()) {
        Log::Error(label + ": a component needs a \"type\" with its class name");
        return;
    }
    std::string typeName = raw["type"].get<std::string>();
    const ComponentClass* componentClass = ComponentRegistry::FindByName(typeName);
    if (!componentClass) {
        Log::Error(label + ", field 'type': unknown component type '" + typeName + "'");
        return;
    }
    // Adding to an active object would normally run Awake inside this call. The hold taken in
    // Build prevents that, so the fields below are set before the component wakes.
    Component* component = object.AddComponent(*componentClass);
    if (!component) return;
    // Remembered in creation order for the after-deserialize pass at the end of Build.
    made.emplace_back(component, componentClass);
    std::string componentLabel = label + ", component '" + typeName + "'";
    if (raw.contains("enabled")) {
        auto* scene = dynamic_cast<SceneComponent*>(component);
        // The flag exists only on scene components, so even a proper bool is reported when the
        // component is of another kind.
        if (!raw["enabled"].is_boolean() || !scene) Log::Error(componentLabel + ", field 'enabled': expected a bool");
        else scene->SetEnabled(raw["enabled"].get<bool>());
    }
    // A class without reflected fields gets a null type here, and then each remaining key ends in
    // the "no field" warning.
    const Reflect::TypeInfo* type = componentClass->fields ? componentClass->fields() : nullptr;
    void* record = type ? componentClass->toRecord(component) : nullptr;
    for (const auto& [key, value] : raw.items()) {
        if (key == "type" || key == "enabled") continue;
        Reflect::FieldRef field = type ? Reflect::FindField(*type, record, key) : Reflect::FieldRef{};
        if (!field.field) {
            Log::Warning(componentLabel + ": no field '" + key + "' (ignored)");
            continue;
        }
        // Set before the read because ReadCustom copies it into the references it queues.
        context.where = componentLabel;
        try {
            JsonReflect::Read(value, field.value, field.field->Type(), &context, key);
        } catch (const JsonError& error) {
            Log::Error(componentLabel + ", field '" + key + "': " + error.what());
        }
    }
}

}  // namespace

SceneFile::SceneFile(std::unique_ptr<Data> data, std::string displayName)
    : data_(std::move(data)), displayName_(std::move(displayName)) {}

SceneFile::~SceneFile() = default;

// Throws when the file cannot be opened, does not parse or holds no list. The entries in the list
// are not examined here; Build checks them every time it runs.
std::shared_ptr<const SceneFile> SceneFile::Read(const std::string& fullPath, std::string displayName) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw SceneFileError(displayName + ": file not found (" + fullPath + ")");
    std::ostringstream text;
    text << in.rdbuf();
    auto data = std::make_unique<Data>();
    try {
        Json root = JsonReflect::Parse(text.str());
        // Both a bare array and an object with an "objects" key are accepted. An object without
        // that key is kept whole and then rejected by the array check below.
        if (root.is_object() && root.contains("objects")) data->objects = std::move(root["objects"]);
        else data->objects = std::move(root);
    } catch (const JsonError& error) {
        throw SceneFileError(displayName + ": " + error.what());
    }
    if (!data->objects.is_array())
        throw SceneFileError(displayName + ": expected a list of objects (or {\"objects\": [...]})");
    return std::make_shared<SceneFile>(std::move(data), std::move(displayName));
}

// Can be called repeatedly, since it only reads the parsed data; each call makes a new set of
// objects. Nothing is woken here, so waking the returned roots is left to the caller.
std::vector<GameObject*> SceneFile::Build(bool asTemplate) const {
    Runtime& runtime = Runtime::Get();
    runtime.HoldWakes();
    // Gives the hold back on every way out, including an exception. Holds are counted, so a build
    // nested inside another does not end the outer one's hold.
    struct Release {
        Runtime& runtime;
        ~Release() { runtime.ReleaseWakes(); }
    } release{runtime};

    // `raw` points into the parsed list owned by this SceneFile, which stays unchanged during the
    // build, so no JSON is copied.
    struct Made {
        const Json* raw;
        GameObject* object;
        std::string label;
    };
    std::vector<Made> made;
    std::unordered_map<long long, GameObject*> byId;
    const std::string& file = displayName_;

    // Phase 1a: every object, so that parents and references can point anywhere in the file.
    std::size_t position = 0;
    for (const Json& raw : data_->objects) {
        // Counts from zero and includes skipped entries, so the number is the entry's place in the
        // file even after earlier errors.
        std::string at = file + ": object #" + std::to_string(position++);
        if (!raw.is_object() || !raw.contains("id") || !raw["id"].is_number_integer()) {
            Log::Error(at + ", field 'id': every object needs an integer id");
            continue;
        }
        long long id = raw["id"].get<long long>();
        std::string name = "GameObject";
        if (raw.contains("name")) {
            if (raw["name"].is_string()) name = raw["name"].get<std::string>();
            else Log::Error(at + ", field 'name': expected a string");
        }
        std::string label = ObjectLabel(file, name, id);
        // The first object with an id wins, and every parent link or reference to that id leads to
        // it. Checking before CreateObject keeps the duplicate from being created at all.
        if (byId.contains(id)) {
            Log::Error(label + ", field 'id': the id is used twice (second one skipped)");
            continue;
        }
        // The mere presence of "rect" decides the kind of transform at creation; ReadPose later
        // depends on that choice.
        GameObject* object = runtime.CreateObject(name, raw.contains("rect"), asTemplate);
        byId.emplace(id, object);
        made.push_back(Made{&raw, object, std::move(label)});
    }
    // Phase 1b: hierarchy (children in file order), then each object's own values and components.
    for (const Made& entry : made) {
        const Json& raw = *entry.raw;
        if (!raw.contains("parent") || raw["parent"].is_null()) continue;
        // A parent that is not an integer takes the same path as an unknown id. After the error
        // the object simply keeps no parent and is returned among the roots.
        auto it = raw["parent"].is_number_integer() ? byId.find(raw["parent"].get<long long>()) : byId.end();
        if (it == byId.end()) {
            Log::Error(entry.label + ", field 'parent': no object with that id in this file");
            continue;
        }
        entry.object->transform()->SetParent(it->second->transform(), false);
    }
    // Shared by all objects, so the references of the whole file gather in one queue.
    LoadContext context;
    std::vector<std::pair<Component*, const ComponentClass*>> components;
    for (const Made& entry : made) {
        const Json& raw = *entry.raw;
        GameObject& object = *entry.object;
        if (raw.contains("active")) {
            if (raw["active"].is_boolean()) object.SetActive(raw["active"].get<bool>());
            else Log::Error(entry.label + ", field 'active': expected a bool");
        }
        if (raw.contains("layer")) {
            const Json& layer = raw["layer"];
            // A layer may be given by number or by name. Any other JSON type becomes -1, which the
            // range check below turns into the same error as a number outside 0 to Count - 1.
            int index = layer.is_number_integer() ? layer.get<int>()
                        : layer.is_string()       ? Layers::IndexOf(layer.get<std::string>())
                                                  : -1;
            if (index < 0 || index >= Layers::Count) Log::Error(entry.label + ", field 'layer': unknown layer");
            else object.layer = index;
        }
        if (raw.contains("tag")) {
            if (raw["tag"].is_string()) object.tag = raw["tag"].get<std::string>();
            else Log::Error(entry.label + ", field 'tag': expected a string");
        }
        if (raw.contains("transform")) ReadPose(raw["transform"], *object.transform(), entry.label);
        // Read second and through the same function, so where both blocks give a key, such as
        // "pos", the value from "rect" stays.
        if (raw.contains("rect")) ReadPose(raw["rect"], *object.transform(), entry.label);
        if (raw.contains("components")) {
            if (!raw["components"].is_array()) {
                Log::Error(entry.label + ", field 'components': expected a list");
                continue;
            }
            for (const Json& componentSpec : raw["components"])
                ReadComponent(componentSpec, object, entry.label, context, components);
        }
    }
    // Phase 2: references, now that every object and component exists.
    for (const PendingRef& ref : context.pending) Resolve(ref, byId);
    // Runs after Resolve so that the hooks see their references already assigned. Each hook is
    // guarded: one that throws is logged and the following ones still run.
    for (auto [component, componentClass] : components) {
        const Reflect::TypeInfo* type = componentClass->fields ? componentClass->fields() : nullptr;
        if (type && type->afterDeserialize) {
            void* record = componentClass->toRecord(component);
            GuardedCall("OnAfterDeserialize", [&] { type->afterDeserialize(record); });
        }
    }

    // The roots come back in file order; children are reached through their parents.
    std::vector<GameObject*> roots;
    for (const Made& entry : made)
        if (!entry.object->transform()->parent()) roots.push_back(entry.object);
    return roots;
}

}  // namespace Engine::detail
