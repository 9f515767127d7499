#pragma once
// Draws lists of meshes, particle dots and trail strips for a camera into the frame, on OpenGL 3.3 core.

#include <memory>
#include <span>

#include "engine/render/RenderTypes.h"

namespace Engine {

class Platform;

/// The frame renderer. With a Platform that has graphics it draws; headless every call only checks its arguments
/// and counts nothing, so game code runs unchanged.
///
/// Frame order: BeginFrame, any number of Draw calls (each may use another view), BeginOverlay (optional: resolves
/// multisampling; the GUI draws after it), EndFrame (shows the frame in the window and keeps it for ReadFrame).
/// Draw calls outside BeginFrame/EndFrame throw InvalidOperationError.
///
/// The scene is drawn into the renderer's own framebuffer, multisampled as Graphics::MsaaSamples asks (checked at
/// every BeginFrame), with depth test and back faces culled (front faces are clockwise, the engine's left-handed
/// convention). Meshes are uploaded on first draw and after a change only. Must be destroyed before its Platform;
/// at most one exists at a time (Current()). Main thread only.
class Renderer {
public:
    /// Borrows platform for its whole life. Throws PlatformError when a GL object cannot be made and
    /// InvalidOperationError when another Renderer exists.
    explicit Renderer(Platform& platform);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The live renderer, or null. Borrowed.
    [[nodiscard]] static Renderer* Current() noexcept;

    [[nodiscard]] bool HasGraphics() const noexcept;

    /// Starts a frame at the platform's drawable size, cleared to clearColor.
    void BeginFrame(Color clearColor = Color{0.0f, 0.0f, 0.0f, 1.0f});
    /// Clears the view's viewport: colour to view.clearColor when it has one, depth always.
    void ClearView(const RenderView& view);
    /// Lit meshes: the material's colour (times vertex colours and texture) under one directional light plus
    /// ambient. Items without a mesh or material, or whose mesh has no triangles, are skipped.
    void DrawMeshes(const RenderView& view, const DirectionalLight& light, std::span<const DrawItem> items);
    /// Particles as round, unlit dots, alpha-blended, tested against depth but not writing it.
    void DrawDots(const RenderView& view, std::span<const ParticleDot> dots);
    /// One trail: an unlit strip through the points, each point's width wide and turned toward view.position.
    void DrawStrip(const RenderView& view, std::span<const StripPoint> points);
    /// Resolves the scene and binds the frame for overlay drawing (the GUI). Called by EndFrame when skipped.
    void BeginOverlay();
    /// Finishes the frame: copies it to the window's back buffer (the platform swaps) and keeps it for ReadFrame.
    void EndFrame();

    /// Blocks until the GPU has carried out every command so far (benchmarks time whole frames with it).
    void WaitIdle() const;

    /// The last finished frame, upright. Throws InvalidOperationError when no frame was finished (always headless).
    [[nodiscard]] FrameImage ReadFrame() const;
    /// Counters of the frame in progress, or of the last one after EndFrame.
    [[nodiscard]] RenderStats Stats() const noexcept;
    /// The multisample count the scene framebuffer uses now (0 when off).
    [[nodiscard]] int ActiveMsaaSamples() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
