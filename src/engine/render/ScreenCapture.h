#pragma once
// Screenshots: the last rendered frame as a PNG file.

#include <string>

namespace Engine {

struct FrameImage;

class ScreenCapture {
public:
    /// Writes the last frame the live Renderer finished (scene and GUI, upright) to path as PNG.
    /// Throws InvalidOperationError when nothing was rendered (headless, or before the first frame) and
    /// PlatformError when the file cannot be written. Main thread only.
    static void Capture(const std::string& path);

    /// Writes an image as PNG; throws PlatformError naming the path when that fails.
    static void WritePng(const FrameImage& image, const std::string& path);
};

}  // namespace Engine
