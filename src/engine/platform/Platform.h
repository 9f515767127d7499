#pragma once
// The RAII owner of SDL's video subsystem, the window (or offscreen surface) and the OpenGL 3.3 core context.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PlatformMode.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// What the platform creates. Read once, by the constructor.
struct PlatformOptions {
    PlatformMode mode = PlatformMode::Headless;
    /// Window (or offscreen surface) size in pixels; the game is portrait.
    int width = 540;
    int height = 960;
    std::string title = "CubeHook";
    bool resizable = true;
    /// Swap interval 1 in window mode; offscreen surfaces ignore it.
    bool vsync = true;
};

/// Owns, in creation order: SDL's video subsystem, the window and the GL context; the destructor releases them in
/// reverse order and calls SDL_Quit when no other SDL subsystem (audio) is still running.
///
/// Headless creates nothing: every query answers "no window", PollEvents and SwapBuffers do nothing.
/// At most one Platform with graphics may live at a time (one GL context per process); a second one throws
/// InvalidOperationError. Construction failures throw PlatformError with SDL's reason and leave nothing behind.
/// While it lives it keeps Screen's size and dpi and Device's graphics name up to date; its destructor puts the
/// graphics name back to "Null Device". Main thread only.
class Platform {
public:
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    [[nodiscard]] PlatformMode Mode() const noexcept { return mode; }
    /// True in window and offscreen modes: a GL context exists and is current.
    [[nodiscard]] bool HasGraphics() const noexcept { return glContext != nullptr; }

    /// The window; null headless. Borrowed: lives as long as this Platform.
    [[nodiscard]] SDL_Window* Window() const noexcept { return window.get(); }
    /// The SDL_GLContext; null headless. Borrowed, as Window().
    [[nodiscard]] void* GlContext() const noexcept { return glContext.get(); }

    /// The drawable size in pixels (the window size headless).
    [[nodiscard]] int DrawableWidth() const noexcept { return drawableWidth; }
    [[nodiscard]] int DrawableHeight() const noexcept { return drawableHeight; }

    using EventHandler = std::function<void(const SDL_Event& event)>;
    /// Drains SDL's event queue. Window close asks the application to quit (Application::Quit), focus changes
    /// become Application::NotifyFocus, size changes update Screen; then every event, those included, goes to
    /// handler (input, the GUI) when one is given.
    void PollEvents(const EventHandler& handler = {});

    /// Presents the back buffer. Does nothing headless.
    void SwapBuffers();

    /// Changes the swap interval; a driver that refuses it is logged as a warning, not thrown.
    void SetVsync(bool enabled);

    /// A number that changes with every GL context the process creates; 0 while none exists. GPU objects remember
    /// the generation they were made in and delete themselves only in that same context.
    [[nodiscard]] static std::uint64_t ContextGeneration() noexcept;

private:
    // Each owner releases one resource; members are destroyed in reverse order: context, window, video.
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const noexcept;
    };
    struct GlContextDeleter {
        void operator()(void* context) const noexcept;
    };

    void RefreshSize();

    PlatformMode mode;
    std::unique_ptr<VideoSubsystem> video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, GlContextDeleter> glContext;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

}  // namespace Engine
