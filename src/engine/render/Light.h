#pragma once
// Light: the scene's one directional light.

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

/// A directional light shining along its object's forward. Only the first enabled one is used; without one the
/// renderer uses a default light from above.
class Light : public SceneComponent {
public:
    Color color = Color::white;
    float intensity = 1.0f;
    /// The ambient term added to every lit surface.
    Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
    ENGINE_REFLECT(Light, color, intensity, ambient)

    /// The first enabled light on an active object, or null. Borrowed for the current call.
    [[nodiscard]] static Light* Main();
    [[nodiscard]] DirectionalLight Describe() const noexcept;
};

}  // namespace Engine
