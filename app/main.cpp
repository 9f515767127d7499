// cubehook: the game in a window (or offscreen), on the engine's desktop player.

#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/platform/DesktopPlayer.h"

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    for (std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::fputs(Engine::DesktopPlayer::Usage(), stdout);
            return 0;
        }
    }
    Engine::DesktopPlayerOptions defaults;
    defaults.assetsRoot = CUBEHOOK_ASSETS_DIR;
    std::string error;
    const auto options = Engine::DesktopPlayer::ParseArguments(arguments, defaults, error);
    if (!options) {
        std::fprintf(stderr, "cubehook: %s\n%s", error.c_str(), Engine::DesktopPlayer::Usage());
        return 2;
    }
    try {
        Engine::DesktopPlayer::Run(*options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cubehook: %s\n", Engine::Log::DescribeException(failure).c_str());
        return 1;
    }
    return 0;
}
