/*
 * Removes entities in three separate passes: out of view, out of time, and tied to an entity that
 * is gone. Without a main camera the first pass is skipped and the others still run.
 */
#include "misc/DestroySystem.h"

#include "bridge/TransformComp.h"
#include "engine/Time.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "misc/DestroyLaterComp.h"
#include "misc/DestroyOutOfScreenComp.h"
#include "misc/DestroyTogetherComp.h"

namespace Tavro::Misc {

void DestroySystem::LateUpdate() {
    // The camera cannot move during the pass, so its planes are computed once for all the boxes.
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        Engine::Frustum::Planes(*camera, frustumPlaneBuffer);
        Q(0).For([this](Ecs::Entity entity, EcsOrvex::TransformComp& transform, DestroyOutOfScreenComp& bound) {
            const Engine::Transform* t = transform.transform.Get();
            if (!t) return;
            // The box takes half sizes: a boundSize of (2, 4, 2) reaches 1, 2 and 1 to either side
            // of the position.
            const Engine::Bounds box{t->position(), bound.boundSize * 0.5f};
            if (!Engine::Frustum::TestBox(frustumPlaneBuffer, box)) entity.Destroy();
        });
    }

    const float dt = Engine::Time::Delta();
    Q(0).For([dt](Ecs::Entity entity, DestroyLaterComp& later) {
        // Tested before the subtraction: 0.01 left with a dt of 0.02 becomes -0.01 now, and the
        // entity goes in the next late step.
        if (later.lifeTime <= 0.0f) entity.Destroy();
        else later.lifeTime -= dt;
    });

    Q(0).For([](Ecs::Entity entity, DestroyTogetherComp& together) {
        if (!together.entity.IsAlive()) entity.Destroy();
    });
}

}  // namespace Tavro::Misc
