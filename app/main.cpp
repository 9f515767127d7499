// cubehook: the game in a window (or offscreen), on the engine's desktop player; or a level played headless from a
// script of taps (--headless), for tests and content checks.

#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/platform/DesktopPlayer.h"
#include "play/HeadlessPlayer.h"
#include "play/LevelFileScene.h"
#include "play/PlayError.h"

namespace {

// Printed straight after the desktop player's own usage text. The option names here have to match
// what HeadlessPlayer::ParseArguments accepts.
constexpr const char* kAutomationUsage =
    "automation:\n"
    "  --headless         no window, no rendering: play the level with --taps and stop\n"
    "  --level-file PATH  build this level description and play its scene (validated first)\n"
    "  --taps C1,C2,...   headless: one tap per column index, each when the board is at rest\n"
    "  --dt SECONDS       headless: the fixed frame time (default 1/60)\n"
    "  --seed N           headless: seed of the shared random generator (default 1)\n"
    "  --press-result N   headless: answer the first N level ends by tapping the result screen's button\n"
    "                     (Continue or Restart) and play the remaining taps in the level it leads to\n"
    "  --dump-json        headless: one JSON line per move at rest on stdout, and the final state\n";

// The caller picks the stream: stdout when help was asked for, stderr when the arguments were
// rejected.
void PrintUsage(std::FILE* to) {
    std::fputs(Engine::DesktopPlayer::Usage(), to);
    std::fputs(kAutomationUsage, to);
}

// Plays the scripted level and turns the outcome into an exit code: 2 for options that clash with
// headless play, 1 when the level ended before the taps ran out, 0 otherwise. Exceptions are left
// to main.
int RunHeadless(const Play::AutomationArguments& automation, const Engine::DesktopPlayerOptions& player) {
    // A frame count of zero or more counts as given, so a negative value means the option was not
    // used.
    if (player.offscreen || !player.screenshot.empty() || player.frames >= 0) {
        std::fputs("cubehook: --headless draws nothing: --offscreen, --screenshot and --frames do not apply\n", stderr);
        return 2;
    }
    // The automation options are const here, so a copy takes the settings that were parsed by the
    // desktop player.
    Play::HeadlessOptions options = automation.options;
    options.assetsRoot = player.assetsRoot;
    options.scene = player.scene;
    options.dataDir = player.dataDir;
    options.editor = player.dev;
    options.echoLog = true;  // stdout carries the dump only
    const Play::HeadlessResult result = Play::HeadlessPlayer::Run(options, [&](const std::string& line) {
        if (!automation.dumpJson) return;
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        // Flushing per line lets a reader on a pipe see each move as it happens, and keeps the
        // lines already written if the run later aborts.
        std::fflush(stdout);
    });
    // With the dump on, this extra line is left out so that stdout stays one JSON line per record.
    if (!automation.dumpJson) std::printf("%s\n", result.finalState.c_str());
    // Unused taps mean the script and the level disagree. With 5 taps and a level that ends after
    // 3, this reports "after tap 3 of 5" and fails.
    if (result.tapsGiven < static_cast<int>(options.taps.size())) {
        std::fprintf(stderr, "cubehook: the level ended (%s) after tap %d of %zu\n", result.finalState.c_str(),
                     result.tapsGiven, options.taps.size());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name. An argc of 0 gives an empty span, where argc - 1 would turn into a
    // huge size.
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    // Help is searched for before any parsing, so it works even beside arguments that would be
    // rejected.
    for (std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            PrintUsage(stdout);
            return 0;
        }
    }
    std::string error;
    // Parsing is chained: this step takes the automation options and leaves the others in rest for
    // the desktop player's parser. Both report through the same error string.
    const auto automation = Play::HeadlessPlayer::ParseArguments(arguments, {}, error);
    Engine::DesktopPlayerOptions defaults;
    defaults.assetsRoot = CUBEHOOK_ASSETS_DIR;
    const auto options = automation ? Engine::DesktopPlayer::ParseArguments(automation->rest, defaults, error)
                                    : std::nullopt;
    // One check covers both parsers, because a failed first step also leaves options empty. Past
    // this point automation can be dereferenced too.
    if (!options) {
        std::fprintf(stderr, "cubehook: %s\n", error.c_str());
        PrintUsage(stderr);
        return 2;
    }
    if (automation->scripted && !automation->headless) {
        std::fputs("cubehook: --taps, --dt, --seed, --press-result and --dump-json need --headless\n", stderr);
        return 2;
    }
    try {
        if (automation->headless) return RunHeadless(*automation, *options);
        Engine::DesktopPlayerOptions run = *options;
        // Declared outside the if so that the generated scene's owner lives until Run has
        // returned.
        std::unique_ptr<Play::LevelFileScene> levelScene;
        if (!automation->options.levelFile.empty()) {
            levelScene = std::make_unique<Play::LevelFileScene>(automation->options.levelFile, run.assetsRoot);
            run.scene = levelScene->ScenePath();
        }
        Engine::DesktopPlayer::Run(run);
    } catch (const Play::PlayError& failure) {
        std::fprintf(stderr, "cubehook: %s\n", failure.what());
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cubehook: %s\n", Engine::Log::DescribeException(failure).c_str());
        return 1;
    }
    return 0;
}
