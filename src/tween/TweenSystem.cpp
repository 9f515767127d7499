#include "tween/TweenSystem.h"

#include <memory>

#include "engine/Time.h"
#include "tween/TweenComp.h"
#include "tween/TweenRunner.h"

namespace Tavro::Tween {

void TweenSystem::Update() {
    const float deltaTime = Engine::Time::Delta();
    Q().For([deltaTime](Ecs::Entity entity, TweenComp& comp) {
        // Held for the whole advance, whatever the runner's callbacks do to this entity's TweenComp.
        const std::shared_ptr<TweenRunner> runner = comp.tweenRunner;
        if (runner && !runner->UpdateForward(deltaTime)) return;
        comp.completed = true;
        entity.RemoveComponent<TweenComp>();
    });
}

}  // namespace Tavro::Tween
