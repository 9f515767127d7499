#pragma once
// TweenSystem: advances every entity tween once per frame.

#include "ecs/SystemBase.h"

namespace Tavro::Tween {

class TweenSystem : public Ecs::SystemBase {
public:
    /// Advances the runner of every TweenComp by the engine's scaled frame time; a runner that reports done gets
    /// its component marked completed and removed (when the iteration ends). A completed component is advanced
    /// like any other: a force-completed tween leaves in the next frame, once its runner reports done.
    void Update();
};

}  // namespace Tavro::Tween
