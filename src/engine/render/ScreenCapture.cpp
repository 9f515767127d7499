/*
 * Takes the live renderer's last finished frame and encodes it to a PNG file, turning a missing
 * renderer or a failed write into an exception.
 */
#include "engine/render/ScreenCapture.h"

#include <stb_image_write.h>

#include "base/Errors.h"
#include "engine/platform/PlatformError.h"
#include "engine/render/Renderer.h"

namespace Engine {

void ScreenCapture::Capture(const std::string& path) {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr) throw InvalidOperationError("Screen capture needs a renderer; none exists");
    WritePng(renderer->ReadFrame(), path);
}

void ScreenCapture::WritePng(const FrameImage& image, const std::string& path) {
    // Rows are tightly packed RGBA8, so the stride is width * 4: 1920 pixels give 7680 bytes.
    const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    if (ok == 0) throw PlatformError("Writing the PNG '" + path + "' failed");
}

}  // namespace Engine
