#pragma once

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Tavro::Misc {

/// Destroys its entity in the late step after the one in which `lifeTime` reached 0 or below (DestroySystem).
struct DestroyLaterComp : Ecs::IComponent {
    /// Seconds left, counted down by the scaled frame time.
    float lifeTime;
    ENGINE_REFLECT(DestroyLaterComp, lifeTime)
};

/// Authors the value unchanged.
class DestroyLaterSerialized : public EcsOrvex::SerializedComponent<DestroyLaterComp> {
public:
    TAVRO_SERIALIZED(DestroyLaterSerialized)
};

}  // namespace Tavro::Misc
