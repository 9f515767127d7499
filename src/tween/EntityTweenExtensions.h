#pragma once
// Entity tweens: a runner on the entity's transform, carried in its TweenComp and advanced by TweenSystem.

#include <memory>

#include "ecs/Entity.h"

namespace Tavro::Tween {
class TweenRunner;
}

namespace Tavro::Tween::EntityTweenExtensions {

/// A new runner on the transform of the entity's TransformComp, added to the entity as TweenComp {runner, not
/// completed} (recorded while an iteration runs), for the caller to build at once. A second call replaces the
/// component: the first runner is no longer advanced and its transform stays where it was. NullReferenceError
/// when the entity has no TransformComp or its transform is gone.
[[nodiscard]] std::shared_ptr<TweenRunner> Tween(Ecs::Entity entity, bool isLocal);

/// Without a TweenComp: false. With one already completed: removes it, false. Otherwise forces its runner to the
/// end (ForceToEnd: waits beyond a tenth of the chain are not covered), marks it completed and returns true; the
/// component stays until TweenSystem sees the runner done. Callbacks run inside; one that destroys the entity or
/// replaces its TweenComp is safe.
bool ForceCompleteTween(Ecs::Entity entity);

}  // namespace Tavro::Tween::EntityTweenExtensions
