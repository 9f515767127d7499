/*
 * Keeps the application's state and events in one object that every static method reaches through
 * GetState. Setters only store a value, while the Notify methods store the new state and then
 * raise the matching event. Quitting takes two steps: Quit leaves a request to be polled, and
 * NotifyQuit tells the handlers.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <utility>

namespace Engine {
namespace {

struct State {
    std::string dataPath;
    std::string version = "0.1";
    bool editor = false;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    bool quitNotified = false;
    int targetFrameRate = -1;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quitting;
};

// The local static is built on the first call, so even another file's static initialiser can use
// Application.
State& GetState() {
    static State state;
    return state;
}

// Unset and empty variables look the same to the caller, so DataPath moves on to its next choice
// for both.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

// The environment is read afresh on each call. CUBEHOOK_DATA_DIR is used as it stands, while
// XDG_DATA_HOME=/data gives /data/cubehook.
std::string Application::DataPath() {
    const State& state = GetState();
    if (!state.dataPath.empty()) return state.dataPath;
    if (std::string dir = EnvOrEmpty("CUBEHOOK_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/cubehook";
    std::string home = EnvOrEmpty("HOME");
    // Without HOME there is no sensible per-user folder; the working directory is the least surprising fallback.
    if (home.empty()) return ".local/share/cubehook";
    return home + "/.local/share/cubehook";
}

void Application::SetDataPath(std::string path) { GetState().dataPath = std::move(path); }

const std::string& Application::Version() { return GetState().version; }
void Application::SetVersion(std::string version) { GetState().version = std::move(version); }

bool Application::IsEditor() { return GetState().editor; }
void Application::SetEditor(bool editor) { GetState().editor = editor; }

RuntimePlatform Application::Platform() {
    return GetState().editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::LinuxPlayer;
}

bool Application::IsFocused() { return GetState().focused; }
bool Application::IsPaused() { return GetState().paused; }

void Application::Quit() { GetState().quitRequested = true; }
bool Application::IsQuitRequested() { return GetState().quitRequested; }

void Application::SetTargetFrameRate(int fps) { GetState().targetFrameRate = fps; }
int Application::TargetFrameRate() { return GetState().targetFrameRate; }

Event<bool>& Application::FocusChanged() { return GetState().focusChanged; }
Event<bool>& Application::PauseChanged() { return GetState().pauseChanged; }
Event<>& Application::Quitting() { return GetState().quitting; }

void Application::NotifyFocus(bool focused) {
    State& state = GetState();
    // Stored before the raise, so a handler that asks IsFocused sees the new value.
    state.focused = focused;
    state.focusChanged.Raise(focused);
}

void Application::NotifyPause(bool paused) {
    State& state = GetState();
    state.paused = paused;
    state.pauseChanged.Raise(paused);
}

void Application::NotifyQuit() {
    State& state = GetState();
    if (state.quitNotified) return;
    // Set before the raise, so a handler that calls NotifyQuit again returns at once instead of
    // recursing.
    state.quitNotified = true;
    state.quitting.Raise();
}

// Repeats the defaults written in State, so the two must be changed together. Events are cleared
// in place, which keeps references from FocusChanged and the others valid.
void Application::ResetForTests() {
    State& state = GetState();
    state.dataPath.clear();
    state.version = "0.1";
    state.editor = false;
    state.focused = true;
    state.paused = false;
    state.quitRequested = false;
    state.quitNotified = false;
    state.targetFrameRate = -1;
    state.focusChanged.Clear();
    state.pauseChanged.Clear();
    state.quitting.Clear();
}

}  // namespace Engine
