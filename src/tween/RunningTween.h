#pragma once
// RunningTween: a runner's entry for one chain.

#include <memory>

#include "tween/Tween.h"

namespace Tavro::Tween {

struct RunningTween {
    std::shared_ptr<Tween> tween;
    bool done = false;
    /// Read and write local instead of world position and rotation.
    bool isLocal = false;
};

}  // namespace Tavro::Tween
