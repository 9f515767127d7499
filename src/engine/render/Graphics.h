#pragma once
// Run-time graphics settings.

namespace Engine {

class Graphics {
public:
    /// Multisampling of the scene: 0 or 1 switches it off, 2, 4 or 8 samples switch it on (a count above what
    /// the driver offers is lowered to its maximum). Takes effect at the next frame. Main thread only.
    static void SetMsaaSamples(int samples);
    /// The count last set (0 by default).
    [[nodiscard]] static int MsaaSamples() noexcept;
};

}  // namespace Engine
