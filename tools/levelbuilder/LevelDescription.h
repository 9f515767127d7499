#pragma once
// LevelDescription: a level as authored in assets/levels/NN.level.json (the format is in assets/levels/README.md),
// and the colour palette the descriptions and the cube templates share.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace LevelBuilder {

using Json = nlohmann::ordered_json;

/// A description that cannot be read: the message names the file and the field.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PaletteColour {
    char letter = 0;
    std::string name;
    /// Resource path of the cube template (under assets/Resources, without extension).
    std::string templatePath;
};

/// The letters of the board. Read from assets/levels/palette.json.
struct Palette {
    std::vector<PaletteColour> colours;

    [[nodiscard]] const PaletteColour* FindLetter(char letter) const noexcept;
    [[nodiscard]] const PaletteColour* FindName(const std::string& name) const noexcept;

    /// LevelError naming the file when it cannot be read.
    [[nodiscard]] static Palette Load(const std::string& path);
};

struct LevelObjectiveDescription {
    std::vector<std::string> colours;
    int count = 0;
};

struct CellPos {
    int x = 0;
    int y = 0;
    bool operator==(const CellPos&) const = default;
};

struct LevelDescription {
    static constexpr char Empty = '.';
    static constexpr char FinishLine = '#';
    static constexpr char Gap = '~';

    /// The file it was read from, for messages.
    std::string file;
    int width = 0;
    int height = 0;
    /// One string per row, far row first: board[0] is row height - 1.
    std::vector<std::string> board;
    int followRow = 0;
    int emptyHeightCount = 0;
    int maxHeightCount = 0;
    int moveCount = 0;
    std::vector<LevelObjectiveDescription> objectives;
    /// Game-settings overrides as authored (an object, possibly empty).
    Json gameSettings = Json::object();
    float fallSpeed = 10.0f;
    float cameraPitch = 30.0f;
    float cameraDistance = 14.0f;
    std::optional<CellPos> tutorialFirst;
    std::optional<CellPos> tutorialSecond;
    /// Rigid groups: each a list of cube cells that fall as one shape.
    std::vector<std::vector<CellPos>> groups;

    /// The letter of cell (x, y), y counted from the hook's side; Empty outside the board.
    [[nodiscard]] char At(int x, int y) const noexcept;
    /// The play window's entry row E and far row M at the start.
    [[nodiscard]] int EntryRow() const noexcept { return followRow + emptyHeightCount; }
    [[nodiscard]] int FarRow() const noexcept { return followRow + maxHeightCount; }

    /// Reads a description; LevelError naming `file` and the field when a field is missing or of the wrong type.
    [[nodiscard]] static LevelDescription Parse(const std::string& text, const std::string& file);
    [[nodiscard]] static LevelDescription Load(const std::string& path);
};

}  // namespace LevelBuilder
