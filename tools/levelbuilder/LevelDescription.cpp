/*
 * Reads level and palette JSON into typed structures and stops at the first missing or mistyped
 * field with a LevelError naming the file and the field. Files go through ReadFile and ParseJson,
 * then Parse takes the fields through a Reader, which holds the checks and the wording of the
 * errors. Only shape and type are checked: board rows that disagree with width and height are
 * accepted, and At reads the absent cells as empty.
 */
#include "levelbuilder/LevelDescription.h"

#include <fstream>
#include <sstream>

namespace LevelBuilder {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Turns the parser's exception into a LevelError, so callers get the same error type for bad
// syntax as for bad fields.
Json ParseJson(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw LevelError(file + ": not valid JSON: " + e.what());
    }
}

// Keeps references to the document and the file name, so both must outlive it. The getters take
// the key to look up and, separately, the full path for the message: key "count", path
// "objectives[1].count".
class Reader {
public:
    Reader(const Json& root, const std::string& file) : root_(root), file_(file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw LevelError(file_ + ", field '" + field + "': " + what);
    }
    // The returned reference points into `at`. The key is tested first because operator[] on a
    // const Json must not be given a missing one.
    const Json& Require(const Json& at, const std::string& key, const std::string& path) const {
        if (!at.is_object() || !at.contains(key)) Fail(path, "missing");
        return at[key];
    }
    int Int(const Json& at, const std::string& key, const std::string& path) const {
        const Json& v = Require(at, key, path);
        // A number written as 3.0 is parsed as floating point and refused here.
        if (!v.is_number_integer()) Fail(path, "expected an integer");
        return v.get<int>();
    }
    float Float(const Json& at, const std::string& key, float fallback, const std::string& path) const {
        // Only an absent key gives the fallback; a present value of the wrong type, null included,
        // is an error.
        if (!at.is_object() || !at.contains(key)) return fallback;
        const Json& v = at[key];
        if (!v.is_number()) Fail(path, "expected a number");
        return v.get<float>();
    }
    std::optional<CellPos> Cell(const Json& at, const std::string& key, const std::string& path) const {
        // An empty result means the key is absent. A malformed cell fails instead, so a typing
        // mistake isn't taken for a missing cell.
        if (!at.is_object() || !at.contains(key)) return std::nullopt;
        const Json& v = at[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
            Fail(path, "expected [x, y]");
        return CellPos{v[0].get<int>(), v[1].get<int>()};
    }
    const Json& root() const { return root_; }

private:
    const Json& root_;
    const std::string& file_;
};

}  // namespace

// The result points into `colours`, so it holds only while that list is unchanged. If two colours
// share a letter, the first one is found.
const PaletteColour* Palette::FindLetter(char letter) const noexcept {
    for (const PaletteColour& c : colours)
        if (c.letter == letter) return &c;
    return nullptr;
}

const PaletteColour* Palette::FindName(const std::string& name) const noexcept {
    for (const PaletteColour& c : colours)
        if (c.name == name) return &c;
    return nullptr;
}

Palette Palette::Load(const std::string& path) {
    const Json root = ParseJson(ReadFile(path), path);
    Palette palette;
    if (!root.is_object() || !root.contains("colours") || !root["colours"].is_array())
        throw LevelError(path + ", field 'colours': expected a list");
    for (const Json& c : root["colours"]) {
        // value() with a null default yields null for a missing key, so one type test covers both
        // missing and mistyped entries. The size counts bytes, so a letter that takes several
        // bytes in UTF-8 is refused.
        if (!c.is_object() || !c.value("letter", Json()).is_string() || c["letter"].get<std::string>().size() != 1 ||
            !c.value("name", Json()).is_string() || !c.value("template", Json()).is_string())
            throw LevelError(path + ", field 'colours': each colour needs a one-letter 'letter', 'name', 'template'");
        palette.colours.push_back({c["letter"].get<std::string>()[0], c["name"].get<std::string>(),
                                   c["template"].get<std::string>()});
    }
    return palette;
}

char LevelDescription::At(int x, int y) const noexcept {
    // The board's first string is the top row, while y counts up from the bottom: with height 9, y
    // = 0 reads string 8 and y = 8 reads string 0.
    const int row = height - 1 - y;
    if (x < 0 || y < 0 || row < 0 || row >= static_cast<int>(board.size())) return Empty;
    const std::string& text = board[static_cast<std::size_t>(row)];
    // A row shorter than the level's width reads as empty past its end.
    return x < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(x)] : Empty;
}

LevelDescription LevelDescription::Parse(const std::string& text, const std::string& file) {
    const Json root = ParseJson(text, file);
    const Reader r(root, file);
    // Checked before the fields, so a list or a plain value at the top is reported as such and not
    // as a missing width.
    if (!root.is_object()) r.Fail("", "expected an object");
    LevelDescription d;
    d.file = file;
    d.width = r.Int(root, "width", "width");
    d.height = r.Int(root, "height", "height");
    const Json& board = r.Require(root, "board", "board");
    if (!board.is_array()) r.Fail("board", "expected a list of strings");
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (!board[i].is_string()) r.Fail("board[" + std::to_string(i) + "]", "expected a string");
        d.board.push_back(board[i].get<std::string>());
    }
    d.followRow = r.Int(root, "followRow", "followRow");
    d.emptyHeightCount = r.Int(root, "emptyHeightCount", "emptyHeightCount");
    d.maxHeightCount = r.Int(root, "maxHeightCount", "maxHeightCount");
    d.moveCount = r.Int(root, "moveCount", "moveCount");
    const Json& objectives = r.Require(root, "objectives", "objectives");
    if (!objectives.is_array()) r.Fail("objectives", "expected a list");
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        // Carries the index into the messages, as in "objectives[0].colours".
        const std::string path = "objectives[" + std::to_string(i) + "]";
        const Json& o = objectives[i];
        LevelObjectiveDescription objective;
        const Json& colours = r.Require(o, "colours", path + ".colours");
        if (!colours.is_array() || colours.empty()) r.Fail(path + ".colours", "expected a non-empty list");
        for (const Json& c : colours) {
            if (!c.is_string()) r.Fail(path + ".colours", "expected colour names");
            objective.colours.push_back(c.get<std::string>());
        }
        objective.count = r.Int(o, "count", path + ".count");
        d.objectives.push_back(std::move(objective));
    }
    // From here on the sections are optional; one that is left out keeps the defaults
    // LevelDescription was created with.
    if (root.contains("gameSettings")) {
        if (!root["gameSettings"].is_object()) r.Fail("gameSettings", "expected an object");
        d.gameSettings = root["gameSettings"];
    }
    // The field's present value serves as the fallback, so the default stays defined in one place.
    d.fallSpeed = r.Float(root, "fallSpeed", d.fallSpeed, "fallSpeed");
    if (root.contains("camera")) {
        const Json& camera = root["camera"];
        if (!camera.is_object()) r.Fail("camera", "expected an object");
        d.cameraPitch = r.Float(camera, "pitch", d.cameraPitch, "camera.pitch");
        d.cameraDistance = r.Float(camera, "distance", d.cameraDistance, "camera.distance");
    }
    if (root.contains("tutorial")) {
        const Json& tutorial = root["tutorial"];
        if (!tutorial.is_object()) r.Fail("tutorial", "expected an object");
        // The two cells are read independently, so a description may hold one without the other.
        d.tutorialFirst = r.Cell(tutorial, "First", "tutorial.First");
        d.tutorialSecond = r.Cell(tutorial, "Second", "tutorial.Second");
    }
    if (root.contains("groups")) {
        const Json& groups = root["groups"];
        if (!groups.is_array()) r.Fail("groups", "expected a list of cell lists");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::string path = "groups[" + std::to_string(g) + "]";
            if (!groups[g].is_array()) r.Fail(path, "expected a list of [x, y]");
            std::vector<CellPos> cells;
            for (std::size_t i = 0; i < groups[g].size(); ++i) {
                // Wraps the list element in an object so that Cell can check it. The key is
                // present by construction, so Cell either fails or returns a value, and the
                // dereference below can't meet an empty optional.
                const Json holder{{"cell", groups[g][i]}};
                cells.push_back(*r.Cell(holder, "cell", path + "[" + std::to_string(i) + "]"));
            }
            d.groups.push_back(std::move(cells));
        }
    }
    return d;
}

// The path doubles as the file name shown in error messages.
LevelDescription LevelDescription::Load(const std::string& path) { return Parse(ReadFile(path), path); }

}  // namespace LevelBuilder
