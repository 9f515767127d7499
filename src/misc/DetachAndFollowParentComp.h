#pragma once

#include "bridge/SerializedComponent.h"
#include "core/Timer.h"
#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tavro::Misc {

/// Makes a detached object keep the pose it had under its former parent (ParentSystem).
struct DetachAndFollowParentComp : Ecs::IComponent {
    /// The former parent; not owned, reads as null once it is gone.
    Engine::Ref<Engine::Transform> parentTransform;
    Engine::Vector3 localPos;
    Engine::Quaternion localRot;
    /// Once the parent is gone: destroy the entity after `destroyDelayTimer` (true) or stop following (false).
    bool destroyIfParentIsNull;
    Core::Timer destroyDelayTimer;
    ENGINE_REFLECT(DetachAndFollowParentComp, parentTransform, localPos, localRot, destroyIfParentIsNull,
                   destroyDelayTimer)
};

/// Records the object's parent and local pose, then detaches the object (its world pose stays). The flag and the
/// timer are authored.
class DetachAndFollowParentSerialized : public EcsOrvex::SerializedComponent<DetachAndFollowParentComp> {
public:
    [[nodiscard]] DetachAndFollowParentComp GetComponent() override;

    TAVRO_SERIALIZED(DetachAndFollowParentSerialized)
};

}  // namespace Tavro::Misc
