#pragma once
// HeadlessPlayer: plays a level without a window from a script of taps and reports the board after each move.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Play {

struct HeadlessOptions {
    /// The assets folder (scenes, templates, levels/palette.json).
    std::string assetsRoot = "assets";
    /// A level description to build and play; when empty, `scene` is opened.
    std::string levelFile;
    /// A scene by name or path; empty opens build scene 0.
    std::string scene;
    /// One tap per entry, a column index each, given in order whenever the board is at rest. Taps left over when
    /// a level ends go on in the level a result-screen press leads to.
    std::vector<int> taps;
    /// How many times a level's end is answered by tapping its result screen's button (Continue on the win
    /// screen, Restart on the fail screen); a level that ends with no press left ends the run.
    int resultPresses = 0;
    /// The fixed frame time in seconds.
    float dt = 1.0f / 60.0f;
    /// Seeds the engine's shared random generator.
    std::uint32_t seed = 1;
    /// The persistent data folder; empty uses a fresh temporary one, removed after the run.
    std::string dataDir;
    int screenWidth = 540;
    int screenHeight = 960;
    /// The run-time development ("editor") mode switch.
    bool editor = false;
    /// Also write the engine's log lines to stderr.
    bool echoLog = false;
    /// Consecutive frames the board must be at rest before a tap or a dump.
    int restFrames = 2;
    /// After the last tap the run ends once the level has ended or the board has rested this long.
    float settleSeconds = 3.0f;
    /// Game time allowed for any one wait (for rest, for the end); running past it is a PlayError.
    float waitLimitSeconds = 60.0f;
};

/// A scene that became the active one during a run.
struct SceneVisit {
    std::string path;
    /// The loading screen was up when the scene became active.
    bool behindLoadingScreen = false;

    bool operator==(const SceneVisit&) const = default;
};

struct HeadlessResult {
    /// The level state at the end: "Game", "LevelComplete", "LevelFailed" (or "Start").
    std::string finalState;
    /// The dump lines, in order: for every level played, the board at rest before its first tap ("move" 0) and
    /// one line per tap once at rest ("move" counts the level's taps); a line with "pressed" before each
    /// result-screen press; and a last line with "final" when the run ends.
    std::vector<std::string> lines;
    /// The scenes that became active, in order, the first one included.
    std::vector<SceneVisit> scenes;
    /// The publisher analytics calls of the run, oldest first ("level started 1", "level completed 1", ...).
    std::vector<std::string> analytics;
    /// Error and exception lines the engine logged during the run.
    std::vector<std::string> errors;
    /// Taps given; fewer than scripted when the level ended first.
    int tapsGiven = 0;
    int frames = 0;
};

/// The command line of the player split into the automation's part and the rest.
struct AutomationArguments {
    HeadlessOptions options;
    bool headless = false;
    bool dumpJson = false;
    /// `--taps`, `--dt`, `--seed`, `--press-result` or `--dump-json` was given: they only act with `--headless`.
    bool scripted = false;
    std::vector<const char*> rest;
};

class HeadlessPlayer {
public:
    /// Boots the engine headless (no window, no GL, no audio device) with scripted input, opens the level (or the
    /// scene, which may be the start-up scene that loads one) and plays the taps. A tap presses finger 0 on the
    /// screen point of its column's nearest occupied cell (the cell before it when the hook is loaded; the
    /// entry-row cell when the column is empty) for one frame and lifts it the next; a result-screen press taps
    /// the centre of the button the same way. The current level number starts at the number that ends the level
    /// file's or scene's name ("07.level.json", "Scenes/Level_07": 7; else 0, which the start-up scene replaces).
    /// `onLine` (optional) sees each dump line as it is made. Throws PlayError for a level file that does not
    /// build, a scene without a level, a column outside the grid, a result screen without its button or a wait
    /// past `waitLimitSeconds` (the message names the tap and what kept the board busy).
    /// One run at a time; main thread only.
    [[nodiscard]] static HeadlessResult Run(const HeadlessOptions& options,
                                            const std::function<void(const std::string&)>& onLine = {});

    /// Reads "c1,c2,..." (whole numbers >= 0, no spaces); an empty text is no taps. nullopt with `error` set else.
    [[nodiscard]] static std::optional<std::vector<int>> ParseTaps(std::string_view text, std::string& error);

    /// Takes the automation options out of `arguments` (after the program name) over `defaults`: `--headless`,
    /// `--level-file PATH`, `--taps LIST`, `--dt SECONDS` (> 0), `--seed N` (32-bit), `--press-result N` (>= 0),
    /// `--dump-json`; everything
    /// else is left in `rest`, in order, for the desktop player. nullopt with `error` set for a missing or bad value.
    [[nodiscard]] static std::optional<AutomationArguments> ParseArguments(std::span<const char* const> arguments,
                                                                           HeadlessOptions defaults,
                                                                           std::string& error);
};

}  // namespace Play
