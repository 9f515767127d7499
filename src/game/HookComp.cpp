/*
 * Copies the authored component and gives the copy a fresh list.
 */
#include "game/HookComp.h"

namespace Game {

HookComp HookSerialized::GetComponent() {
    HookComp value = component;
    value.carryingEntities = std::make_shared<std::vector<Tavro::Ecs::Entity>>();
    return value;
}

}  // namespace Game
