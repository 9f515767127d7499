#pragma once
// Engine::Testing::Host: a headless engine for one test, torn down completely by its destructor.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/math/Vector2.h"

namespace Engine::Testing {

struct HostOptions {
    /// The assets folder to load scenes and templates from.
    std::string assetsRoot = "assets";
    /// Empty: a fresh temporary folder, removed with the host. Otherwise this folder, kept (for restarts).
    std::string dataPath;
    float dt = 1.0f / 64.0f;
    /// FixedUpdate calls per frame; negative: the accumulator.
    int fixedStepsPerFrame = 1;
    std::uint32_t seed = 12345;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 0.0f;
    bool editor = false;
    bool touchSupported = false;
    /// Also write log lines to stderr.
    bool echoLog = false;
};

struct LogLine {
    LogType type;
    std::string message;
};

/// Boots the player headless with scripted input, captures the log, and shuts everything down on destruction,
/// so that one process can run many hosts one after another. One host at a time; main thread only.
///
/// Later layers add their own test hooks beside this one (clicking a UI button or a GUI point, the played sounds,
/// haptics and analytics calls); they reach the frame through Player::AddPhaseHook and the objects through the
/// usual lookups.
class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Loads a scene at once by name or path; false (with an error line) when it cannot be read.
    bool LoadScene(std::string_view nameOrPath);
    /// Runs `frames` frames of the fixed dt.
    void Step(int frames = 1);
    /// Steps until `done` holds after a frame, at most `maxFrames`; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1000);

    /// The scripted input; events apply at the next frame's sample. Borrowed, lives as long as the host.
    [[nodiscard]] ScriptedInput& Script() noexcept { return *input_; }
    void FingerDown(int fingerId, Vector2 screenPoint) { input_->FingerDown(fingerId, screenPoint); }
    void FingerMove(int fingerId, Vector2 screenPoint) { input_->FingerMove(fingerId, screenPoint); }
    void FingerUp(int fingerId, Vector2 screenPoint) { input_->FingerUp(fingerId, screenPoint); }
    void MouseDown(Vector2 screenPoint) { input_->MouseDown(screenPoint); }
    void MouseMove(Vector2 screenPoint) { input_->MouseMove(screenPoint); }
    void MouseUp(Vector2 screenPoint) { input_->MouseUp(screenPoint); }

    /// Every log line since the host booted (or the last ClearLog), in order. Copy: lines may come from any thread.
    [[nodiscard]] std::vector<LogLine> LogLines() const;
    /// The lines of `type` whose text contains `part`.
    [[nodiscard]] std::vector<std::string> LogLinesContaining(std::string_view part, LogType type) const;
    void ClearLog();

    [[nodiscard]] const std::string& DataPath() const noexcept { return dataPath_; }
    [[nodiscard]] const HostOptions& Options() const noexcept { return options_; }

private:
    HostOptions options_;
    std::string dataPath_;
    bool ownsDataPath_ = false;
    ScriptedInput* input_ = nullptr;
    std::uint64_t logToken_ = 0;
    mutable std::mutex logMutex_;
    std::vector<LogLine> log_;
};

}  // namespace Engine::Testing
