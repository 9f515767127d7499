#pragma once
// GameInputSystem: finger 0 aims the hook while held and fires it on lift, when the board is at rest.

#include "ecs/SystemBase.h"

namespace Game {

class GameInputSystem : public Tavro::Ecs::SystemBase {
public:
    /// Only in the playing state. Held: the follow target takes the finger's x, clamped to the outer column
    /// centres (unless a shot is requested or travelling). Lifted: puts ReleaseHookComp on every idle hook when
    /// the fall has finished, a move is left or the hook is loaded, and no blasted cube waits for its cell; a
    /// refused lift is dropped.
    void Update();
    /// The finger's x on the plane z = 0, clamped to [centre of column 0, centre of the last column].
    [[nodiscard]] float ClampedFingerX();
};

}  // namespace Game
