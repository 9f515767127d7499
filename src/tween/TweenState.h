#pragma once
// TweenState: the pose a tween step writes into: position, rotation and (always local) scale.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Tavro::Tween {

struct TweenState {
    Engine::Vector3 pos;
    Engine::Quaternion rot;
    /// Always the local scale, also for a world-space tween.
    Engine::Vector3 scale;

    /// Sets the world position and rotation together, then the local scale.
    void Apply(Engine::Transform& transform) const noexcept;
    /// Sets the local position and rotation together, then the local scale.
    void ApplyLocal(Engine::Transform& transform) const noexcept;
};

}  // namespace Tavro::Tween
