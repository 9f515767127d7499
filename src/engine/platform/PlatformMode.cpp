/*
 * Converts modes to their names and back; parsing compares against ToString, so both directions
 * share one set of spellings.
 */
#include "engine/platform/PlatformMode.h"

namespace Engine {

std::string_view ToString(PlatformMode mode) noexcept {
    switch (mode) {
        case PlatformMode::Headless: return "headless";
        case PlatformMode::Window: return "window";
        case PlatformMode::Offscreen: return "offscreen";
    }
    return "unknown";
}

std::optional<PlatformMode> ParsePlatformMode(std::string_view text) noexcept {
    // A new mode must be added here too, or its name will not parse.
    for (PlatformMode mode : {PlatformMode::Headless, PlatformMode::Window, PlatformMode::Offscreen}) {
        if (ToString(mode) == text) return mode;
    }
    return std::nullopt;
}

}  // namespace Engine
