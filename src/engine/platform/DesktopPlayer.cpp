/*
 * Turns command-line arguments into options and carries out one whole run of the engine with them.
 * Run brings up the backend, audio, engine, input source and presenter in that order, then repeats
 * event polling, one step and pacing. The loop itself does not draw; rendering hangs on the phase
 * hooks that Presenter registers with Player. Teardown relies on the reverse destruction of Run's
 * locals, so the order of their declarations matters.
 */
#include "engine/platform/DesktopPlayer.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <memory>
#include <string_view>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioError.h"
#include "engine/platform/Backend.h"
#include "engine/platform/PlatformError.h"
#include "engine/platform/Presenter.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/ScreenCapture.h"

namespace Engine {

const char* DesktopPlayer::Usage() noexcept {
    return "usage: cubehook [--offscreen] [--frames N] [--screenshot PATH] [--data-dir DIR] [--scene NAME] [--dev]\n"
           "  --offscreen        render without a window (SDL offscreen driver, no display needed)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot PATH  write the last frame as PNG when stopping\n"
           "  --data-dir DIR     keep saves and settings in DIR\n"
           "  --scene NAME       open this scene (name or path) instead of build scene 0\n"
           "  --dev              development mode\n";
}

// The options parameter is a copy of the caller's defaults, and only the fields named by an
// argument change. When an option is repeated the last one wins, and on failure the half-filled
// copy is dropped.
std::optional<DesktopPlayerOptions> DesktopPlayer::ParseArguments(std::span<const char* const> arguments,
                                                                  DesktopPlayerOptions options, std::string& error) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Takes the next argument by advancing the loop's own index, so the loop does not read it
        // again as an option. With "--frames 10 --dev", i goes from 0 to 1 here and the loop
        // continues at 2.
        auto value = [&]() -> const char* {
            if (i + 1 < arguments.size()) return arguments[++i];
            error = std::string(argument) + " needs a value";
            return nullptr;
        };
        if (argument == "--offscreen") {
            options.offscreen = true;
        } else if (argument == "--dev") {
            options.dev = true;
        } else if (argument == "--frames") {
            const char* text = value();
            if (text == nullptr) return std::nullopt;
            const std::string_view number = text;
            int frames = -1;
            const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), frames);
            // The error code covers empty text and numbers too large for int, the end pointer
            // catches leftovers such as the "x" in "12x", and the sign test refuses "-5", which
            // from_chars accepts. Zero passes and gives a run without frames.
            if (failure != std::errc{} || end != number.data() + number.size() || frames < 0) {
                error = "--frames needs a whole number of frames, not '" + std::string(number) + "'";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (argument == "--screenshot") {
            const char* text = value();
            if (text == nullptr) return std::nullopt;
            options.screenshot = text;
        } else if (argument == "--scene") {
            const char* text = value();
            if (text == nullptr) return std::nullopt;
            options.scene = text;
        } else if (argument == "--data-dir") {
            const char* text = value();
            if (text == nullptr) return std::nullopt;
            options.dataDir = text;
        } else {
            error = "unknown option '" + std::string(argument) + "'";
            return std::nullopt;
        }
    }
    return options;
}

void DesktopPlayer::Run(const DesktopPlayerOptions& options) {
    if (!options.dataDir.empty()) Application::SetDataPath(options.dataDir);
    Application::SetEditor(options.dev);
    PlatformOptions platform;
    // Headless is not reachable from these options, so a run has a GL context in either case.
    platform.mode = options.offscreen ? PlatformMode::Offscreen : PlatformMode::Window;
    platform.width = options.width;
    platform.height = options.height;
    Backend backend(platform);
    // Shut the engine and the audio device down however the run ends, before the backend (and SDL) go.
    struct Shutdown {
        // The guard exists before audio and the engine start, so it also runs when one of the
        // later start-up steps throws.
        ~Shutdown() {
            Player::Shutdown();
            Audio::Shutdown();
        }
    } shutdown;
    try {
        Audio::Init(AudioMode::Device);
    } catch (const AudioError& error) {
        // A machine without sound still plays; the plays are recorded as headless.
        Log::Warning(std::string("No audio output, playing silently: ") + error.what());
    }

    PlayerOptions player;
    player.assetsRoot = options.assetsRoot;
    Player::Boot(player);
    auto input = std::make_unique<SdlInput>();
    // Ownership of the input source moves to Input on the next line; this borrowed pointer lets
    // the loop keep feeding it events, and is usable only while Input holds that source.
    SdlInput* events = input.get();
    Input::SetSource(std::move(input));
    // Declared after the guard and therefore destroyed before it: the hooks that refer to the
    // presenter are removed before Player::Shutdown runs.
    Presenter presenter(backend);
    if (options.scene.empty())
        Player::LoadFirstScene();
    else if (!SceneManager::LoadSceneNow(options.scene))
        throw PlatformError("cannot open the scene '" + options.scene + "'");

    using Clock = std::chrono::steady_clock;
    // Read after the scene has loaded, so loading time does not count towards the first frame.
    auto last = Clock::now();
    // A negative count skips the frame test. With 3 the body runs for frames 0, 1 and 2. Quit is
    // tested only here, so a quit received while polling still lets the current frame finish.
    for (int frame = 0; !Application::IsQuitRequested() && (options.frames < 0 || frame < options.frames); ++frame) {
        backend.PollEvents([events](const SDL_Event& event) { events->OnEvent(event); });
        const auto now = Clock::now();
        // Offscreen runs are reproducible; a window follows the clock, with long stalls (a dragged window)
        // counted as one slow frame.
        const float dt = options.offscreen ? 1.0f / 60.0f
                                           : std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        // Stores the real time and not the clamped one: after a stall of 2 s the step gets 0.1 s
        // and the other 1.9 s are dropped, not carried into later frames.
        last = now;
        Player::Step(dt);
        backend.Pace();
    }
    // Runs while the presenter and backend are still alive, so the GL context exists during the
    // capture.
    if (!options.screenshot.empty()) ScreenCapture::Capture(options.screenshot);
}

}  // namespace Engine
