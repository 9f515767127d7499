/*
 * Keeps RGBA8 pixels in main memory under one size rule, applied at construction and at every
 * replacement. Decoded files pass through the same constructor. The version number rises with each
 * replacement, so a copy made from older pixels can be recognised as stale.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <utility>

#include "engine/platform/PlatformError.h"
#include "engine/render/GpuObjects.h"

namespace Engine {
namespace {

void CheckSize(int width, int height, std::size_t bytes) {
    // The sign tests come first because a negative int would become huge as size_t; widening
    // before multiplying avoids int overflow. A 2x3 texture needs 24 bytes.
    if (width <= 0 || height <= 0 || bytes != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw PlatformError("Texture of " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                            "width * height * 4 bytes of RGBA8, got " + std::to_string(bytes));
    }
}

}  // namespace

Texture::Texture(int w, int h, std::vector<std::uint8_t> data) : width(w), height(h), pixels(std::move(data)) {
    CheckSize(width, height, pixels.size());
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        throw PlatformError("Texture '" + path + "' could not be loaded: " + (reason ? reason : "unknown reason"));
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(w, h, std::move(pixels));
    texture->name = path;
    return texture;
}

void Texture::SetPixels(std::vector<std::uint8_t> values) {
    // Checked before the move, so a wrong size throws with the old pixels and version intact.
    CheckSize(width, height, values.size());
    pixels = std::move(values);
    ++version;
}

}  // namespace Engine
