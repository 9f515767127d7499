#pragma once
// RGBA8 images that materials sample.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct GpuTexture;

/// Pixels in RGBA8, top row first, as image files store them. The renderer uploads them on first use and after a
/// change; headless they stay data. Main thread only.
class Texture {
public:
    /// A width x height texture; pixels must hold width * height * 4 bytes (PlatformError otherwise).
    Texture(int width, int height, std::vector<std::uint8_t> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a PNG (or any format stb_image reads) as RGBA8. Throws PlatformError naming the file and the
    /// decoder's reason when it cannot be read.
    [[nodiscard]] static std::shared_ptr<Texture> Load(const std::string& path);

    std::string name;

    [[nodiscard]] int Width() const noexcept { return width; }
    [[nodiscard]] int Height() const noexcept { return height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const noexcept { return pixels; }
    /// Replaces the pixels (same size rule as the constructor).
    void SetPixels(std::vector<std::uint8_t> values);
    [[nodiscard]] std::uint64_t Version() const noexcept { return version; }

private:
    friend class Renderer;

    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 1;
    // The renderer's cache, as Mesh::gpu.
    mutable std::unique_ptr<GpuTexture> gpu;
};

}  // namespace Engine
