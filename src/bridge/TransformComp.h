#pragma once

#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Tavro::EcsOrvex {

/// The transform of the scene object an entity was made from. Not owned: reads as null once the object is gone.
struct TransformComp : Ecs::IComponent {
    Engine::Ref<Engine::Transform> transform;
};

}  // namespace Tavro::EcsOrvex
