#pragma once
// The three ways the engine runs the same game code.

#include <optional>
#include <string_view>

namespace Engine {

/// Chosen before the platform starts; it never changes while a Platform lives.
enum class PlatformMode : int {
    Headless,   ///< no SDL, no GL: tests and tools; data is kept, nothing is drawn
    Window,     ///< an SDL window with an OpenGL 3.3 core context
    Offscreen,  ///< SDL's offscreen video driver (EGL, no display): frames that can be saved as PNG
};

[[nodiscard]] std::string_view ToString(PlatformMode mode) noexcept;
/// "headless", "window" or "offscreen"; nullopt for anything else.
[[nodiscard]] std::optional<PlatformMode> ParsePlatformMode(std::string_view text) noexcept;

}  // namespace Engine
