/*
 * Empty Start and Update callbacks, so the component changes nothing in its scene.
 */
#include "game/DropAnimationSystem.h"

namespace Game {

void DropAnimationSystem::Start() {}

void DropAnimationSystem::Update() {}

}  // namespace Game
