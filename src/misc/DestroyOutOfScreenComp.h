#pragma once

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"
#include "engine/math/Vector3.h"

namespace Tavro::Misc {

/// Destroys its entity once a box of `boundSize`, centred on the entity's world position, lies wholly outside the
/// main camera's view volume (DestroySystem).
struct DestroyOutOfScreenComp : Ecs::IComponent {
    Engine::Vector3 boundSize;
    ENGINE_REFLECT(DestroyOutOfScreenComp, boundSize)
};

/// Authors the value unchanged. (Its name keeps "Comp", unlike the other authoring classes.)
class DestroyOutOfScreenCompSerialized : public EcsOrvex::SerializedComponent<DestroyOutOfScreenComp> {
public:
    TAVRO_SERIALIZED(DestroyOutOfScreenCompSerialized)
};

}  // namespace Tavro::Misc
