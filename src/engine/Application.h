#pragma once
// Process-wide application state: data folder, version, development mode, focus, pause and quit notices.

#include <string>

#include "base/Event.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor };

/// Application state and notices. Main thread only (the log is the one thread-safe service).
///
/// The player (window loop or test host) reports focus, pause and quit through the Notify calls; each raises its
/// event synchronously. Handlers may subscribe and unsubscribe during a raise (see Event).
class Application {
public:
    /// The persistent data folder: SetDataPath's value, else $CUBEHOOK_DATA_DIR, else $XDG_DATA_HOME/cubehook,
    /// else ~/.local/share/cubehook. Not created here; writers create what they need.
    [[nodiscard]] static std::string DataPath();
    /// Overrides the data folder; an empty path returns to the environment's default.
    static void SetDataPath(std::string path);

    [[nodiscard]] static const std::string& Version();
    static void SetVersion(std::string version);

    /// The development mode ("editor"): a run-time switch, off by default.
    [[nodiscard]] static bool IsEditor();
    static void SetEditor(bool editor);

    /// LinuxEditor in the development mode, else LinuxPlayer.
    [[nodiscard]] static RuntimePlatform Platform();

    [[nodiscard]] static bool IsFocused();
    [[nodiscard]] static bool IsPaused();

    /// Asks the player to stop after the current frame; the player then calls NotifyQuit.
    static void Quit();
    [[nodiscard]] static bool IsQuitRequested();

    /// Frames per second the window loop aims for; -1 means unpaced.
    static void SetTargetFrameRate(int fps);
    [[nodiscard]] static int TargetFrameRate();

    /// Raised with the focus state on every NotifyFocus.
    [[nodiscard]] static Event<bool>& FocusChanged();
    /// Raised with the pause state on every NotifyPause.
    [[nodiscard]] static Event<bool>& PauseChanged();
    /// Raised once when the application quits.
    [[nodiscard]] static Event<>& Quitting();

    /// Reports the focus state; every call raises FocusChanged (the platform decides when to report).
    static void NotifyFocus(bool focused);
    /// Reports the pause state; every call raises PauseChanged.
    static void NotifyPause(bool paused);
    /// Reports the quit; raises Quitting once per run (until ResetForTests).
    static void NotifyQuit();

    /// Restores every value to its default and drops every event handler, so test hosts start clean. Services
    /// that listen to these events subscribe again when the next host boots them.
    static void ResetForTests();
};

}  // namespace Engine
