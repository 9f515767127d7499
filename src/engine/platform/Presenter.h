#pragma once
// Presenter: puts the scene on screen each frame, through the player's render and GUI phases.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Backend;

/// While it lives, every Player::Step draws the scene and runs the GUI through backend:
/// - phase 9b (render), first of its hooks: starts the frame, then for each enabled camera by depth clears its
///   viewport and draws the mesh renderers whose bounds are in its view, the particle systems' dots and the
///   trails' strips, lit by the first enabled Light (a default light from above without one). Render hooks of
///   higher priority (UI canvases) draw over the scene;
/// - phase 10 (GUI), last of its hooks: feeds the GUI pointer from Input (finger 0, else mouse button 0, in GUI
///   space), runs OnGUI of every component in its own pass, draws the GUI over the scene and finishes the frame.
/// Headless the same calls run and draw nothing, so OnGUI and its clicks work in tests. Borrows backend, which
/// must outlive it; hooks are removed by the destructor (or by Player::Shutdown). Main thread only.
class Presenter {
public:
    explicit Presenter(Backend& backend);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    /// The colour of the frame before any camera draws (what shows where no camera does).
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    void Render();
    void RunGui();

    Backend& backend;
    // Reused every frame, so steady drawing does not allocate.
    std::vector<DrawItem> items;
    std::vector<ParticleDot> dots;
    std::vector<StripPoint> strip;
    std::uint64_t renderHook = 0;
    std::uint64_t guiHook = 0;
};

}  // namespace Engine
