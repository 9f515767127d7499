/*
 * Hands each stage of a frame to the platform, renderer or GUI host; the last two are built on the
 * platform, so it is made first. RunGui opens the renderer's overlay before the GUI draws, and
 * EndFrame lets the renderer finish before the buffers are swapped.
 */
#include "engine/platform/Backend.h"

#include <SDL.h>

#include "engine/render/GuiHost.h"
#include "engine/render/Renderer.h"

namespace Engine {

Backend::Backend(const PlatformOptions& options)
    : platform(std::make_unique<Platform>(options)),
      renderer(std::make_unique<Renderer>(*platform)),
      gui(std::make_unique<GuiHost>(*platform)) {}

Backend::~Backend() {
    gui.reset();
    renderer.reset();
    platform.reset();
}

void Backend::PollEvents(const Platform::EventHandler& input) {
    // Platform has already acted on quit, focus and size events when this lambda runs.
    platform->PollEvents([&](const SDL_Event& event) {
        gui->ProcessEvent(event);
        if (input) input(event);
    });
}

void Backend::BeginFrame(Color clearColor) { renderer->BeginFrame(clearColor); }

void Backend::RunGui(float deltaTime, const std::function<void(GuiHost&)>& passes) {
    renderer->BeginOverlay();
    gui->Frame(deltaTime, passes);
}

void Backend::EndFrame() {
    renderer->EndFrame();
    platform->SwapBuffers();
}

void Backend::Pace() {
    if (platform->Mode() == PlatformMode::Window) pacer.Wait();
}

}  // namespace Engine
