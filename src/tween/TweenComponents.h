#pragma once
// The component types this package defines; the composition root registers them after the bridge's.

#include "ecs/TypeList.h"
#include "tween/TweenComp.h"

namespace Tavro::Tween {

using TweenComponents = Ecs::TypeList<TweenComp>;

}  // namespace Tavro::Tween
