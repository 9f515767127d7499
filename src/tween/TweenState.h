#pragma once
// TweenState: the pose a tween step writes into: position, rotation and (always local) scale.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tavro::Tween {

struct TweenState {
    Engine::Vector3 pos;
    Engine::Quaternion rot;
    /// Always the local scale, also for a world-space tween.
    Engine::Vector3 scale;
};

}  // namespace Tavro::Tween
