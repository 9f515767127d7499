/*
 * Runs the engine for a test by setting process-wide state, booting the player and then advancing
 * it frame by frame at a fixed dt. The constructor applies the options before the boot, and the
 * destructor shuts the player down before it removes the data folder. Log lines are collected
 * through a subscription under a mutex that the readers share.
 */
#include "engine/testing/Host.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/math/Random.h"

namespace Engine::Testing {
namespace {

std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cubehook-host-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Host: cannot make a temporary data folder");
    return pattern;
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {
    Application::ResetForTests();
    Screen::ResetForTests();
    Device::ResetForTests();
    ownsDataPath_ = options_.dataPath.empty();
    dataPath_ = ownsDataPath_ ? MakeTempFolder() : options_.dataPath;
    Application::SetDataPath(dataPath_);
    Application::SetEditor(options_.editor);
    Screen::SetSize(options_.screenWidth, options_.screenHeight);
    Screen::SetDpi(options_.dpi);
    Random::InitState(options_.seed);
    Log::SetStderrEnabled(options_.echoLog);
    // Subscribed before the boot so that its log lines are captured too.
    logToken_ = Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
        std::lock_guard lock(logMutex_);
        log_.push_back(LogLine{type, message});
    });

    PlayerOptions player;
    player.assetsRoot = options_.assetsRoot;
    player.fixedStepsPerFrame = options_.fixedStepsPerFrame;
    Player::Boot(player);
    auto input = std::make_unique<ScriptedInput>();
    input->SetTouchSupported(options_.touchSupported);
    // Input takes ownership below; this raw pointer stays for scripting events.
    input_ = input.get();
    Input::SetSource(std::move(input));
}

Host::~Host() {
    Player::Shutdown();
    // Unsubscribed after the shutdown, because the callback uses this host's mutex and list.
    Log::Unsubscribe(logToken_);
    Log::SetStderrEnabled(true);
    Application::ResetForTests();
    if (ownsDataPath_) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dataPath_, ignored);
    }
}

bool Host::LoadScene(std::string_view nameOrPath) { return SceneManager::LoadSceneNow(nameOrPath); }

void Host::Step(int frames) {
    for (int i = 0; i < frames; ++i) Player::Step(options_.dt);
}

// The condition is first tested after one frame, so with maxFrames 0 it is never called and the
// result is false.
bool Host::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Player::Step(options_.dt);
        if (done()) return true;
    }
    return false;
}

std::vector<LogLine> Host::LogLines() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::vector<std::string> Host::LogLinesContaining(std::string_view part, LogType type) const {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> found;
    for (const LogLine& line : log_)
        if (line.type == type && line.message.find(part) != std::string::npos) found.push_back(line.message);
    return found;
}

void Host::ClearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

}  // namespace Engine::Testing
