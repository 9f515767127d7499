/*
 * Picks the first active and enabled light in the runtime's component order and packs its forward
 * direction and colours for the renderer.
 */
#include "engine/render/Light.h"

#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

ENGINE_COMPONENT(Light, "Light", 0);

Light* Light::Main() {
    for (const Ref<SceneComponent>& ref : detail::Runtime::Get().OrderedComponents()) {
        // The cast gives null for other component types, which are skipped.
        auto* light = dynamic_cast<Light*>(ref.Get());
        if (light && light->isActiveAndEnabled()) return light;
    }
    return nullptr;
}

DirectionalLight Light::Describe() const noexcept {
    return DirectionalLight{transform()->forward(), color, intensity, ambient};
}

}  // namespace Engine
