#pragma once

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

namespace Tavro::Misc {

/// The animator of the entity's scene object; not owned, reads as null once it is gone.
struct AnimatorComp : Ecs::IComponent {
    Engine::Ref<Engine::Animator> animator;
    ENGINE_REFLECT(AnimatorComp, animator)
};

/// Authors the animator unchanged.
class AnimatorSerialized : public EcsOrvex::SerializedComponent<AnimatorComp> {
public:
    /// Editor tools call this when the component is added or reset: an empty animator is filled with the first
    /// one on the object or below it (inactive children included).
    void CH_Reset();

    TAVRO_SERIALIZED(AnimatorSerialized)
};

}  // namespace Tavro::Misc
