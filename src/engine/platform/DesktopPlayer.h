#pragma once
// The desktop player's run: options, boot, the frame loop and the screenshot.

#include <optional>
#include <span>
#include <string>

namespace Engine {

/// What one run of the player does. The options belong to the player, not to the game.
struct DesktopPlayerOptions {
    /// SDL's offscreen driver instead of a window: no display needed, a fixed 1/60 s frame time.
    bool offscreen = false;
    /// Frames to run before stopping; negative runs until the window closes or the game quits.
    int frames = -1;
    /// Written as PNG after the last frame when not empty.
    std::string screenshot;
    /// The persistent data folder; empty keeps Application's default.
    std::string dataDir;
    /// The run-time development ("editor") mode switch.
    bool dev = false;
    /// The scene to open first, by name or path ("Examples", "Scenes/Examples"); empty opens build scene 0.
    std::string scene;
    std::string assetsRoot = "assets";
    int width = 540;
    int height = 960;
};

class DesktopPlayer {
public:
    /// Reads `--offscreen`, `--frames N`, `--screenshot PATH`, `--data-dir DIR`, `--scene NAME` and `--dev`
    /// (arguments after the program name) over defaults. Returns nullopt with `error` set for an unknown option,
    /// a missing value or a frame count that is not a whole number >= 0.
    [[nodiscard]] static std::optional<DesktopPlayerOptions> ParseArguments(std::span<const char* const> arguments,
                                                                           DesktopPlayerOptions defaults,
                                                                           std::string& error);

    /// Boots the engine in window (or offscreen) mode with SDL audio (silent, with a warning, when no output
    /// opens), loads build scene 0 (or the `scene` option's) and runs frames until the window closes,
    /// the game quits or the frame count is reached; then writes the screenshot and shuts the engine down.
    /// Throws PlatformError when the platform cannot start, the chosen scene cannot be read or the screenshot
    /// cannot be written.
    static void Run(const DesktopPlayerOptions& options);

    /// The text `--help` shows.
    [[nodiscard]] static const char* Usage() noexcept;
};

}  // namespace Engine
