#pragma once
// TempSystem: a scratch system that slides every CubeComp cube with the finger, with haptics and a hop on release.

#include "ecs/SystemBase.h"

namespace Game {

class TempSystem : public Tavro::Ecs::SystemBase {
public:
    /// Moves every cube by the finger's movement since the last frame (in inches, on the x-z plane) times its
    /// speed, unless the finger is over the UI. A touch-down off the UI plays a heavy haptic and ends a running
    /// tween at once; a held touch that began off the UI repeats a light haptic; a lift off the UI hops the cube
    /// 2 units up over 1 s. Nothing calls it.
    void MoveCube();
};

}  // namespace Game
