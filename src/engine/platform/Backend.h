#pragma once
// The whole presentation stack of one run: platform, renderer and GUI host, made and torn down in order.

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"

namespace Engine {

class Renderer;
class GuiHost;

/// Owns, in creation order, the Platform, the Renderer and the GuiHost; destroys them in reverse order (GUI
/// backends, renderer objects, GL context, window, SDL). The same calls run in every mode: headless they draw
/// nothing. One frame is PollEvents, BeginFrame, the scene's Renderer draws, RunGui, EndFrame, then Pace.
/// At most one Backend exists at a time. Main thread only.
class Backend {
public:
    /// Throws PlatformError when SDL, GL or the GUI backends cannot start.
    explicit Backend(const PlatformOptions& options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    [[nodiscard]] Platform& GetPlatform() noexcept { return *platform; }
    [[nodiscard]] Renderer& GetRenderer() noexcept { return *renderer; }
    [[nodiscard]] GuiHost& GetGui() noexcept { return *gui; }

    /// Platform events; keyboard and text go to the GUI, then every event to input when given.
    void PollEvents(const Platform::EventHandler& input = {});
    /// Starts the frame (phase 9, rendering).
    void BeginFrame(Color clearColor);
    /// The GUI frame over the rendered scene (phase 10): passes calls GuiHost::RunPass once per component.
    void RunGui(float deltaTime, const std::function<void(GuiHost&)>& passes);
    /// Finishes the frame and presents it.
    void EndFrame();
    /// Waits for the next frame as Application::TargetFrameRate asks (window mode only; offscreen and headless
    /// run as fast as they can).
    void Pace();

private:
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<GuiHost> gui;
    FramePacer pacer;
};

}  // namespace Engine
