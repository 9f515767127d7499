/*
 * Each frame re-applies the recorded local pose to detached objects, standing in for the transform
 * hierarchy they left, and settles their fate once the parent reference reads null.
 */
#include "misc/ParentSystem.h"

#include "bridge/TransformComp.h"
#include "engine/Time.h"
#include "misc/DetachAndFollowParentComp.h"

namespace Tavro::Misc {

void ParentSystem::Update() {
    const float dt = Engine::Time::Delta();
    Q(0).For([dt](Ecs::Entity entity, DetachAndFollowParentComp& follow, EcsOrvex::TransformComp& transform) {
        if (const Engine::Transform* parent = follow.parentTransform.Get()) {
            transform.transform->SetPositionAndRotation(parent->TransformPoint(follow.localPos),
                                                        parent->rotation() * follow.localRot);
        } else if (!follow.destroyIfParentIsNull) {
            entity.RemoveComponent<DetachAndFollowParentComp>();
        } else if (follow.destroyDelayTimer.Update(dt)) {
            // The timer advances only in frames that find the parent gone, so the delay runs from
            // the loss, not from the detachment.
            entity.Destroy();
        }
    });
}

}  // namespace Tavro::Misc
