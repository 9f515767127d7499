#include "tween/EntityTweenExtensions.h"

#include <utility>

#include "bridge/TransformComp.h"
#include "ecs/World.h"
#include "tween/TweenComp.h"
#include "tween/TweenRunner.h"

namespace Tavro::Tween::EntityTweenExtensions {

std::shared_ptr<TweenRunner> Tween(Ecs::Entity entity, bool isLocal) {
    Engine::Transform* transform = entity.GetComponent<EcsOrvex::TransformComp>().transform.Get();
    auto runner = std::make_shared<TweenRunner>(transform, isLocal);
    entity.AddComponent<TweenComp>({{}, runner, false});
    return runner;
}

bool ForceCompleteTween(Ecs::Entity entity) {
    if (!entity.HasComponent<TweenComp>()) return false;
    TweenComp& comp = entity.GetComponent<TweenComp>();
    if (comp.completed) {
        entity.RemoveComponent<TweenComp>();
        return false;
    }
    // Callbacks run here and may change the entity's components at once (no iteration holds them back), which
    // invalidates `comp` and may drop the component's runner; so hold the runner and look the component up again.
    std::shared_ptr<TweenRunner> runner = comp.tweenRunner;
    if (runner) runner->ForceToEnd();
    if (entity.IsAlive() && entity.HasComponent<TweenComp>()) {
        TweenComp& after = entity.GetComponent<TweenComp>();
        if (after.tweenRunner == runner) after.completed = true;
    }
    return true;
}

}  // namespace Tavro::Tween::EntityTweenExtensions
