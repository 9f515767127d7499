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
    /// One tap per entry, a column index each, given in order whenever the board is at rest.
    std::vector<int> taps;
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

struct HeadlessResult {
    /// The level state at the end: "Game", "LevelComplete", "LevelFailed" (or "Start").
    std::string finalState;
    /// The dump lines, in order: the board at rest before the first tap ("move" 0), one per tap once at rest,
    /// and a last line with "final" when the run ends.
    std::vector<std::string> lines;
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
    /// `--taps`, `--dt`, `--seed` or `--dump-json` was given: they only act with `--headless`.
    bool scripted = false;
    std::vector<const char*> rest;
};

class HeadlessPlayer {
public:
    /// Boots the engine headless (no window, no GL, no audio device) with scripted input, opens the level and plays
    /// the taps. A tap presses finger 0 on the screen point of its column's nearest occupied cell (the cell before it
    /// when the hook is loaded; the entry-row cell when the column is empty) for one frame and lifts it the next. `onLine` (optional) sees each dump line as it
    /// is made. Throws PlayError for a level file that does not build, a scene without a level, a column outside
    /// the grid or a wait past `waitLimitSeconds` (the message names the tap and what kept the board busy).
    /// One run at a time; main thread only.
    [[nodiscard]] static HeadlessResult Run(const HeadlessOptions& options,
                                            const std::function<void(const std::string&)>& onLine = {});

    /// Reads "c1,c2,..." (whole numbers >= 0, no spaces); an empty text is no taps. nullopt with `error` set else.
    [[nodiscard]] static std::optional<std::vector<int>> ParseTaps(std::string_view text, std::string& error);

    /// Takes the automation options out of `arguments` (after the program name) over `defaults`: `--headless`,
    /// `--level-file PATH`, `--taps LIST`, `--dt SECONDS` (> 0), `--seed N` (32-bit), `--dump-json`; everything
    /// else is left in `rest`, in order, for the desktop player. nullopt with `error` set for a missing or bad value.
    [[nodiscard]] static std::optional<AutomationArguments> ParseArguments(std::span<const char* const> arguments,
                                                                           HeadlessOptions defaults,
                                                                           std::string& error);
};

}  // namespace Play
