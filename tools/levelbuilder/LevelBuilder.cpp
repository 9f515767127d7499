/*
 * Turns a level description into a scene's JSON by copying template objects into one flat list.
 * Templates number their objects independently, so each copy has its ids, parents and refs shifted
 * past the ids already in use. Build writes the level templates first, then objectives, camera,
 * grid, hook rig and cells; group links come after the cells because they need the ids of cubes
 * already written. The list grows with each Add, so code that needs an object again later keeps
 * its index and not a reference.
 */
#include "levelbuilder/LevelBuilder.h"

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <utility>

namespace LevelBuilder {

namespace {

// Walks the whole tree and moves each integer "ref" by `base`, so with base 10 a ref of 2 becomes
// 12. A "ref" of another type stays as it is.
void RemapRefs(Json& value, long long base) {
    if (value.is_object()) {
        if (value.contains("ref") && value["ref"].is_number_integer())
            value["ref"] = value["ref"].get<long long>() + base;
        for (auto& [key, child] : value.items())
            if (key != "ref") RemapRefs(child, base);
    } else if (value.is_array()) {
        for (Json& child : value) RemapRefs(child, base);
    }
}

constexpr const char* kGrid = "Level/Grid";
constexpr const char* kCameraRig = "Level/CameraRig";
constexpr const char* kHookRig = "Level/HookRig";
constexpr const char* kFinishLine = "Level/FinishLine";
constexpr const char* kGapCell = "Level/GapCell";
constexpr const char* kTutorialHand = "Level/TutorialHand";
constexpr const char* kTutorialHighlight = "Level/TutorialHighlight";
constexpr const char* kTutorialTarget = "Level/TutorialTarget";

// The templates every level scene holds once, copied as they are (name and pose of the template's root) at the top
// of the scene, in this order. A feature that belongs in every level adds its template here.
constexpr const char* kLevelTemplates[] = {
    "Level/LevelController",
    "Level/SettingsPanel",
    "Level/HUD",
    "Level/LevelCanvas",
    "Level/ObjectiveTypes",
};
constexpr const char* kLevelController = "Level/LevelController";

// Four decimals keep the trigonometry of the camera readable and identical from build to build.
double Tidy(double v) {
    // 0.86603 becomes 8660.3, rounds to 8660 and comes back as 0.866.
    const double r = std::round(v * 10000.0) / 10000.0;
    // A tiny negative such as -0.00001 rounds to -0.0, which equals 0.0 but would be written with
    // its sign.
    return r == 0.0 ? 0.0 : r;
}

// The result points into `object` itself, so writing through it edits the object. The first
// component of the type wins; null means there is none.
Json* FindComponent(Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (Json& c : object["components"])
        if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// The scene format's keys in their usual order, then anything else the template holds.
Json Canonical(const Json& object) {
    static const char* const order[] = {"id", "name", "parent", "active", "layer", "tag", "transform", "components"};
    Json out = Json::object();
    for (const char* key : order)
        if (object.contains(key)) out[key] = object[key];
    // Keys copied by the first loop are skipped here, so a key this code doesn't know still
    // reaches the scene.
    for (const auto& [key, value] : object.items())
        if (!out.contains(key)) out[key] = value;
    return out;
}

// Owns the growing object list and hands out ids. A reference from Add or At may dangle after the
// next Add, because the array can reallocate; an index stays good, since objects are only
// appended.
class SceneWriter {
public:
    /// Appends a copy of `templateObjects` with fresh ids, keeping its root's name and pose. Returns the root.
    Json& Add(const Json& templateObjects) { return Add(templateObjects, nullptr, 0.0, 0.0, 0.0); }
    /// As above; the first root is renamed and placed.
    Json& Add(const Json& templateObjects, const std::string& name, double x, double y, double z) {
        return Add(templateObjects, &name, x, y, z);
    }

    // Read just before an Add, this is the index the first copied object will get.
    [[nodiscard]] std::size_t Size() const noexcept { return objects_.size(); }
    [[nodiscard]] Json& At(std::size_t index) { return objects_[index]; }
    // Moves the list out, so it has to be the last call on the writer.
    [[nodiscard]] Json Finish() { return Json{{"objects", std::move(objects_)}}; }

private:
    // Copies the list in order and treats the first object without a parent as the root; further
    // parentless objects keep their names and poses. A null `name` leaves the root untouched too.
    // The list must not be empty, as the returned reference needs an object to point at.
    Json& Add(const Json& templateObjects, const std::string* name, double x, double y, double z) {
        // Template ids count from 1: with nextId_ at 4 the base is 3, so id 1 becomes 4 and id 2
        // becomes 5.
        const long long base = nextId_ - 1;
        long long maxId = 0;
        std::size_t rootIndex = objects_.size();
        bool rootSeen = false;
        for (const Json& original : templateObjects) {
            Json object = original;
            maxId = std::max(maxId, object.at("id").get<long long>());
            const bool isRoot = !object.contains("parent") || object["parent"].is_null();
            ShiftIds(object, base);
            if (isRoot && !rootSeen && name != nullptr) {
                rootSeen = true;
                rootIndex = objects_.size();
                object["name"] = *name;
                // Only the position is replaced; a rotation or scale in the template survives. A
                // missing transform reads as null here and becomes an object first.
                Json& transform = object["transform"];
                if (!transform.is_object()) transform = Json::object();
                transform["pos"] = Json::array({Tidy(x), Tidy(y), Tidy(z)});
            }
            if (isRoot && !rootSeen) {
                rootSeen = true;
                rootIndex = objects_.size();
            }
            objects_.push_back(Canonical(object));
        }
        // Advances by the highest template id and not by the number of objects, so gaps are
        // harmless: ids 1 and 7 reserve seven numbers.
        nextId_ += maxId;
        return objects_[rootIndex];
    }

    Json objects_ = Json::array();
    long long nextId_ = 1;
};

// The description's rules go into the controller's settings holders; the game settings keep the template's values
// where the description does not override them.
void WriteLevelSettings(Json& controller, const LevelDescription& level) {
    // Both holders are looked up before anything is written, so a template lacking either one
    // fails without a half-filled controller.
    Json* levelSettings = FindComponent(controller, "LevelSettingsMono");
    Json* gameSettings = FindComponent(controller, "GameSettingsMono");
    if (levelSettings == nullptr || gameSettings == nullptr)
        throw LevelError(std::string(kLevelController) + ": the template needs LevelSettingsMono and GameSettingsMono");
    (*levelSettings)["levelSettings"]["moveCount"] = level.moveCount;
    // Merged key by key, so a setting the description leaves out keeps the template's value.
    Json& settings = (*gameSettings)["gameSettings"];
    if (!settings.is_object()) settings = Json::object();
    for (const auto& [key, value] : level.gameSettings.items()) settings[key] = value;
}

// One inactive object per objective carrying its ObjectiveData (the icon of its first colour, all its colours),
// listed with its count in the controller's LevelSettingsMono.
void WriteObjectives(SceneWriter& scene, std::size_t controllerIndex, const LevelDescription& level) {
    // Takes the controller's index because the Add calls below may move the list and would
    // invalidate a reference to it.
    Json objectives = Json::array();
    for (std::size_t i = 0; i < level.objectives.size(); ++i) {
        const LevelObjectiveDescription& objective = level.objectives[i];
        // The first colour picks the icon: "Red" gives Resources/Sprites/Objective_Red.png.
        const std::string sprite =
            objective.colours.empty() ? std::string() : "Resources/Sprites/Objective_" + objective.colours[0] + ".png";
        const Json component{{"type", "ObjectiveData"}, {"objectiveSprite", sprite}, {"matchType", objective.colours}};
        // A one-object template built in place. Its id 1 is shifted by Add to the next free id,
        // and having no parent makes it the root.
        const Json data = Json::array({Json{{"id", 1},
                                            {"name", "Objective " + std::to_string(i + 1)},
                                            {"active", false},
                                            {"components", Json::array({component})}}});
        // The id is read from the returned reference at once, before the next round's Add can
        // invalidate it.
        const long long id = scene.Add(data)["id"].get<long long>();
        objectives.push_back(Json{{"objectiveObject", {{"ref", id}}}, {"count", objective.count}});
    }
    // Looked up only after the last Add of this function, so the pointer stays valid for the write
    // below.
    Json* levelSettings = FindComponent(scene.At(controllerIndex), "LevelSettingsMono");
    if (levelSettings == nullptr)
        throw LevelError(std::string(kLevelController) + ": the template needs LevelSettingsMono");
    (*levelSettings)["levelSettings"]["objectives"] = std::move(objectives);
}

// Suffix for object names, with its own leading space: "GapCell" and cell (2, 5) give "GapCell (2,
// 5)".
std::string Cell(int x, int y) { return " (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

// With base 10, id 3 and parent 1 become 13 and 11, while a null parent stays null. Refs are
// searched for only under "components". An object without an id throws.
void ShiftIds(Json& object, long long base) {
    object["id"] = object.at("id").get<long long>() + base;
    if (object.contains("parent") && !object["parent"].is_null())
        object["parent"] = object["parent"].get<long long>() + base;
    if (object.contains("components")) RemapRefs(object["components"], base);
}

SceneBuilder::SceneBuilder(std::string assetsRoot, Palette palette)
    : assetsRoot_(std::move(assetsRoot)), palette_(std::move(palette)) {}

Json SceneBuilder::LoadTemplate(const std::string& resourcePath) const {
    // "Level/Grid" becomes <assetsRoot>/Resources/Level/Grid.prefab.json.
    const std::string path = assetsRoot_ + "/Resources/" + resourcePath + ".prefab.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(path + ": template cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    Json root;
    try {
        root = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        throw LevelError(path + ": not valid JSON: " + e.what());
    }
    // Accepts an object with an "objects" list as well as a bare list.
    Json objects = root.is_object() && root.contains("objects") ? root["objects"] : root;
    if (!objects.is_array() || objects.empty()) throw LevelError(path + ": expected a list of objects");
    // Checked here because Add and ShiftIds read the id of each object as an integer without
    // testing it.
    for (const Json& o : objects)
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer())
            throw LevelError(path + ": every object needs an integer 'id'");
    return objects;
}

Json SceneBuilder::Build(const LevelDescription& level) const {
    SceneWriter scene;
    std::size_t controllerIndex = 0;
    for (const char* path : kLevelTemplates) {
        // Taken before Add, this is the root's index provided the root comes first in its
        // template. WriteObjectives relies on that for the controller.
        const std::size_t index = scene.Size();
        Json& root = scene.Add(LoadTemplate(path));
        if (std::string(path) == kLevelController) {
            WriteLevelSettings(root, level);
            controllerIndex = index;
        }
    }
    WriteObjectives(scene, controllerIndex, level);
    // Centres the columns on x = 0: width 5 gives 2 and columns from -2 to 2, width 4 gives 1.5
    // and columns from -1.5 to 1.5.
    const double columnOffset = (level.width - 1) / 2.0;

    // std::sin and std::cos take radians, while the description and the euler angles below use
    // degrees.
    const double pitch = level.cameraPitch * std::numbers::pi / 180.0;
    const double lookY = (level.EntryRow() + level.FarRow()) / 2.0;
    // Steps back from the look point by the distance along the pitch: distance 10 at 30 degrees
    // puts the camera 5 above lookY and at z = -8.6603.
    Json& camera = scene.Add(LoadTemplate(kCameraRig), "Main Camera", 0.0,
                             lookY + level.cameraDistance * std::sin(pitch),
                             -level.cameraDistance * std::cos(pitch));
    camera["transform"]["euler"] = Json::array({Tidy(level.cameraPitch), 0, 0});

    // The grid's origin is the middle of its rows: height 9 gives y = 4, halfway between rows 0
    // and 8.
    Json& grid = scene.Add(LoadTemplate(kGrid), "Grid", 0.0, (level.height - 1) / 2.0, 0.0);
    if (Json* g = FindComponent(grid, "GridSerialized")) {
        (*g)["component"]["gridContainer"]["description"] =
            Json{{"size", {{"x", level.width}, {"y", level.height}}}, {"cellSize", {{"x", 1}, {"y", 1}}}};
    } else {
        throw LevelError(std::string(kGrid) + ": the grid template has no GridSerialized");
    }
    // Here the whole "component" value is replaced, whereas the step above changes only the grid's
    // description.
    if (Json* w = FindComponent(grid, "GameGridSerialized")) {
        (*w)["component"] = Json{{"indexDown", level.followRow},
                                 {"emptyHeightCount", level.emptyHeightCount},
                                 {"maxHeightCount", level.maxHeightCount}};
    } else {
        throw LevelError(std::string(kGrid) + ": the grid template has no GameGridSerialized");
    }

    scene.Add(LoadTemplate(kHookRig), "HookRig", 0.0, level.followRow, 0.0);

    // Holds indices into the scene's list, not object ids. Cells with a palette colour are the
    // only ones entered.
    std::map<std::pair<int, int>, std::size_t> cubeIds;
    const Json finishLine = LoadTemplate(kFinishLine);
    const Json gapCell = LoadTemplate(kGapCell);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            // The palette is tried first, so a colour's letter wins over the finish line and gap
            // marks. A character that matches none of them adds no object.
            const char c = level.At(x, y);
            const double wx = x - columnOffset;
            if (const PaletteColour* colour = palette_.FindLetter(c)) {
                const std::size_t index = scene.Size();
                Json& cube =
                    scene.Add(LoadTemplate(colour->templatePath), "Cube " + colour->name + Cell(x, y), wx, y, 0.0);
                // The speed is optional: a cube template without this component is placed as it
                // is.
                if (Json* fall = FindComponent(cube, "GridFallSerialized"))
                    (*fall)["component"]["speed"] = Tidy(level.fallSpeed);
                cubeIds[{x, y}] = index;
            } else if (c == LevelDescription::FinishLine)
                scene.Add(finishLine, "FinishLine" + Cell(x, y), wx, y, 0.0);
            else if (c == LevelDescription::Gap)
                scene.Add(gapCell, "GapCell" + Cell(x, y), wx, y, 0.0);
        }
    // Each member of a rigid group links the other members' entities.
    for (const auto& group : level.groups)
        for (const CellPos& member : group) {
            // In a group of A, B and C, A links to B and C, B to A and C, and C to A and B. A
            // member on a cell without a cube makes cubeIds.at throw std::out_of_range.
            Json links = Json::array();
            for (const CellPos& other : group)
                if (!(other == member))
                    links.push_back(Json{{"ref", scene.At(cubeIds.at({other.x, other.y}))["id"]},
                                         {"component", "GameObjectEntity"}});
            scene.At(cubeIds.at({member.x, member.y}))["components"].push_back(
                Json{{"type", "GridFallConnectionSerialized"}, {"connectedGameObjectEntitiesEntities", links}});
        }
    // Needs both cells; with only one of them given, no tutorial object is added.
    if (level.tutorialFirst && level.tutorialSecond) {
        scene.Add(LoadTemplate(kTutorialHighlight), "TutorialHighlight", 0.0, 0.0, 0.0);
        scene.Add(LoadTemplate(kTutorialHand), "TutorialHand", 0.0, 0.0, 0.0);
        const Json target = LoadTemplate(kTutorialTarget);
        for (const auto& [tag, cell] : {std::pair{"First", *level.tutorialFirst},
                                        std::pair{"Second", *level.tutorialSecond}}) {
            // The tag ends up in the name as well, as in "Tutorial First (2, 5)".
            Json& marker = scene.Add(target, std::string("Tutorial ") + tag + Cell(cell.x, cell.y),
                                     cell.x - columnOffset, cell.y, 0.0);
            if (Json* t = FindComponent(marker, "TagSerialized")) (*t)["tagName"] = tag;
            else throw LevelError(std::string(kTutorialTarget) + ": the target template has no TagSerialized");
        }
    }
    return scene.Finish();
}

std::string SceneBuilder::BuildText(const LevelDescription& level) const {
    // One object per line keeps the checked-in scenes readable and their diffs small.
    const Json scene = Build(level);
    // The outer braces and the list are written by hand because dump() on the whole scene can't
    // give one line per object.
    std::string text = "{\n  \"objects\": [\n";
    const Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        text += "    " + objects[i].dump();
        // JSON allows no comma after the last element.
        text += i + 1 < objects.size() ? ",\n" : "\n";
    }
    return text + "  ]\n}\n";
}

}  // namespace LevelBuilder
