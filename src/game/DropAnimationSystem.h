#pragma once
// DropAnimationSystem: a scratch scene component (not an entity system) whose callbacks do nothing.

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Game {

class DropAnimationSystem : public Engine::SceneComponent {
public:
    void Start() override;
    void Update() override;
};

}  // namespace Game

ENGINE_COMPONENT(Game::DropAnimationSystem, "DropAnimationSystem");
