#pragma once
// CubeDestroyAnimationSystem: every cube flashes white at the start of its destroy state.

#include "ecs/SystemBase.h"
#include "ecs/SystemManager.h"

namespace Game {

class CubeDestroyAnimationSystem : public Tavro::Ecs::SystemBase {
public:
    /// The flash starts at this normalized time of the destroy state and ends at kFlashEnd.
    static constexpr float kFlashStart = 0.0f;
    static constexpr float kFlashEnd = 1.0f / 28.0f;

    /// Registers the constructor of entities with an animator and a ChangeBackMaterialComp: it stores the
    /// renderer's own material and adds two one-shot listeners on "Base Layer.CubeDestroy" (layer 0), white at
    /// kFlashStart and the own material at kFlashEnd. Call before the scene's objects are bound, so every cube
    /// of the scene and every later one gets them. The listeners live on the animator's object and do nothing
    /// once the cube's entity is gone.
    void PreAwake();
};

}  // namespace Game
