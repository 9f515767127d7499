#pragma once
// TweenComp: an entity tween in play, from EntityTweenExtensions::Tween until TweenSystem sees its runner done.

#include <memory>

#include "ecs/ComponentInfo.h"

namespace Tavro::Tween {

class TweenRunner;

struct TweenComp : Ecs::IComponent {
    /// Shared: copies of the component (the framework's deferred changes among them) play one runner.
    std::shared_ptr<TweenRunner> tweenRunner;
    /// Set once the runner was forced to its end or reported done.
    bool completed = false;
};

}  // namespace Tavro::Tween
