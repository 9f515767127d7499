/*
 * Registers the overlay with the engine's component registry and draws it on each GUI pass: a
 * titled box, then a frame counter.
 */
#include "DemoOverlay.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/render/Gui.h"

ENGINE_COMPONENT(Demo::DemoOverlay, "DemoOverlay", 0);

namespace Demo {

void DemoOverlay::OnGUI() {
    // The rectangle reads as x, y, width, height, so the label below starts 10 units inside the
    // box's left edge.
    Engine::Gui::Box(Engine::Rect{10, 10, 220, 64}, title);
    Engine::Gui::Label(Engine::Rect{20, 36, 200, 24}, "frame " + std::to_string(Engine::Time::FrameCount()));
}

}  // namespace Demo
