#pragma once
// The plain records the renderer takes: what to draw, from where, under which light.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Mesh;
class Material;

/// A camera as the renderer sees it. `view` maps world to a right-handed view space looking down -z (the
/// left-handed world with z flipped, see CameraMath::ViewMatrix); `projection` maps that to GL clip space.
struct RenderView {
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    /// The part of the frame drawn to, normalised 0..1 with the origin at the bottom left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// The colour Renderer::ClearView fills the viewport with; none clears depth only.
    std::optional<Color> clearColor;
    /// The camera's world position; trails face it.
    Vector3 position;
};

/// One directional light and the ambient term. `direction` is where the light travels (the light's forward).
struct DirectionalLight {
    Vector3 direction{0.3f, -1.0f, 0.5f};
    Color color = Color::white;
    float intensity = 1.0f;
    Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
};

/// A mesh drawn with a material at a model matrix. Both pointers are borrowed for the draw call only.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model = Matrix4x4::identity;
};

/// A particle drawn as a round dot; size is its diameter in world units.
struct ParticleDot {
    Vector3 position;
    float size = 0.0f;
    Color color;
};

/// A point of a trail strip: the strip passes through position, width wide, facing the camera.
struct StripPoint {
    Vector3 position;
    float width = 0.0f;
    Color color;
};

/// What the current (or, after EndFrame, the last) frame did.
struct RenderStats {
    int drawCalls = 0;
    int meshUploads = 0;
    int textureUploads = 0;
};

/// An RGBA8 picture, top row first (the order of image files).
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The colour at (x, y) counted from the top-left corner; x and y must be inside the image.
    [[nodiscard]] Color Pixel(int x, int y) const;
};

}  // namespace Engine
