/*
 * Brings up SDL video, a window and an OpenGL context, passes size, focus and quit changes on to
 * the engine, and takes everything down again. Each resource goes into its owning member as soon
 * as it exists, so a failure halfway through the constructor releases what was already made.
 * Headless leaves the constructor early, and the methods that poll, swap or set vsync test for the
 * missing resource. The variables at the top hold context state for the whole process.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include "base/Errors.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/platform/SdlCheck.h"
#include "engine/render/Gl.h"

namespace Engine {
namespace {

// The number of the live context, or 0. It is taken from contextsCreated, which only counts up, so
// numbers do not repeat: the first context is 1, its deletion gives 0, the next is 2, and an
// object made in context 1 cannot match it.
std::uint64_t contextGeneration = 0;
std::uint64_t contextsCreated = 0;
bool graphicsAlive = false;

void SetGlAttribute(SDL_GLattr attribute, int value, const char* what) {
    Sdl::Check(SDL_GL_SetAttribute(attribute, value), what);
}

}  // namespace

Platform::VideoSubsystem::VideoSubsystem() {
    Sdl::Check(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), "SDL_InitSubSystem(video)");
}

Platform::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Audio may run on its own owner; SDL_Quit would stop it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Platform::WindowDeleter::operator()(SDL_Window* w) const noexcept { SDL_DestroyWindow(w); }

void Platform::GlContextDeleter::operator()(void* context) const noexcept {
    // Cleared before the context goes, so an object comparing generations from here on no longer
    // matches.
    contextGeneration = 0;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

Platform::Platform(const PlatformOptions& options) : mode(options.mode) {
    // Echoes the requested size without touching SDL or Screen. This comes before the
    // graphicsAlive test, so headless instances may exist beside one with graphics.
    if (mode == PlatformMode::Headless) {
        drawableWidth = options.width;
        drawableHeight = options.height;
        return;
    }
    if (graphicsAlive) throw InvalidOperationError("Only one Platform with graphics can exist at a time");

    if (mode == PlatformMode::Offscreen) {
        // Override, so that an SDL_VIDEODRIVER left in the environment cannot pick a display driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // Undoes the override that an earlier offscreen Platform in this process may have left.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // SDL picks its video driver during this initialisation, so the hint has to be settled first.
    video = std::make_unique<VideoSubsystem>();

    // These attributes must be set before the window is created, because SDL uses them for its
    // pixel format and then for the context.
    SetGlAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3, "SDL_GL_SetAttribute(major version)");
    SetGlAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3, "SDL_GL_SetAttribute(minor version)");
    SetGlAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE, "SDL_GL_SetAttribute(core profile)");
    SetGlAttribute(SDL_GL_DOUBLEBUFFER, 1, "SDL_GL_SetAttribute(double buffer)");
    // The scene renders into the renderer's own framebuffers (multisampling is switched there), so the window
    // needs neither depth nor samples.
    SetGlAttribute(SDL_GL_DEPTH_SIZE, 0, "SDL_GL_SetAttribute(depth size)");
    SetGlAttribute(SDL_GL_MULTISAMPLESAMPLES, 0, "SDL_GL_SetAttribute(samples)");

    // With high-DPI allowed, the drawable can have more pixels than the window size asked for,
    // which is why RefreshSize queries it: 540 x 960 may become 1080 x 1920 on a display with a
    // scale of 2.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window.reset(Sdl::CheckPointer(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags),
                                   "SDL_CreateWindow"));
    glContext.reset(Sdl::CheckPointer(SDL_GL_CreateContext(window.get()), "SDL_GL_CreateContext"));
    Sdl::Check(SDL_GL_MakeCurrent(window.get(), glContext.get()), "SDL_GL_MakeCurrent");
    contextGeneration = ++contextsCreated;
    // Set only once the context is current, so a failure in the creation steps above does not
    // block a later attempt.
    graphicsAlive = true;

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Device::SetGraphicsName(renderer != nullptr ? renderer : "Unknown Device");
    // Offscreen asks for interval 0 whatever the options say.
    SetVsync(options.vsync && mode == PlatformMode::Window);
    RefreshSize();
}

Platform::~Platform() {
    // A headless instance stops here, so it cannot clear the flag or the graphics name belonging
    // to another instance.
    if (!glContext) return;
    glContext.reset();
    window.reset();
    video.reset();
    graphicsAlive = false;
    Device::SetGraphicsName("Null Device");
}

void Platform::RefreshSize() {
    SDL_GL_GetDrawableSize(window.get(), &drawableWidth, &drawableHeight);
    Screen::SetSize(drawableWidth, drawableHeight);
    const int display = SDL_GetWindowDisplayIndex(window.get());
    float ddpi = 0.0f;
    // Offscreen and some displays report no density: Screen keeps 0 (unknown) then, which is not an error.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) < 0) ddpi = 0.0f;
    Screen::SetDpi(ddpi);
}

void Platform::PollEvents(const EventHandler& handler) {
    if (!video) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Closing the last window can bring both a window close event and SDL_QUIT, so
        // Application::Quit may be called twice for one close.
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
                // SDL sends this event for size changes made by program calls as well as by the
                // user. The size is refreshed before the handler sees the event.
                case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                default: break;
            }
        }
        if (handler) handler(event);
    }
}

void Platform::SwapBuffers() {
    if (window) SDL_GL_SwapWindow(window.get());
}

void Platform::SetVsync(bool enabled) {
    if (!glContext) return;
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) < 0) {
        Log::Warning(std::string("Swap interval not changed: ") + SDL_GetError());
    }
}

std::uint64_t Platform::ContextGeneration() noexcept { return contextGeneration; }

}  // namespace Engine
