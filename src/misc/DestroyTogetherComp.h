#pragma once

#include "bridge/EcsReflect.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"

namespace Tavro::Misc {

/// Destroys its entity in the late step in which `entity` is no longer alive (DestroySystem). A partner that was
/// never set (the all-zero value) or is Entity::Null counts as dead.
struct DestroyTogetherComp : Ecs::IComponent {
    Ecs::Entity entity;
    ENGINE_REFLECT(DestroyTogetherComp, entity)
};

/// Authors the partner as a scene object: the value is that object's entity, so the partner may belong to the
/// same binding batch. A missing partner fails with NullReferenceError (the binding then logs the object).
class DestroyTogetherSerialized : public EcsOrvex::SerializedComponent<DestroyTogetherComp> {
public:
    Engine::Ref<EcsOrvex::GameObjectEntity> entity;

    /// Also keeps the partner's entity in the authored `component`.
    [[nodiscard]] DestroyTogetherComp GetComponent() override;

    TAVRO_SERIALIZED(DestroyTogetherSerialized, entity)
};

}  // namespace Tavro::Misc
