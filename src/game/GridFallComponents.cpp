/*
 * Builds the runtime fall components from authored data, with per-pass state reset so that no
 * group starts visited and no gap starts occupied.
 */
#include "game/GridFallComponents.h"

#include <algorithm>

namespace Tavro::Grid {

GridFallConnectionComp GridFallConnectionSerialized::GetComponent() {
    GridFallConnectionComp value;
    for (const auto& link : connectedGameObjectEntitiesEntities) {
        if (!link) continue;
        const Ecs::Entity e = link->entity;
        auto& list = value.gridFallConnectedEntities;
        // The linear search keeps authored order: links A, B, A give A, B.
        if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
    }
    value.visited = false;
    return value;
}

GridFallGapComp GridFallGapSerialized::GetComponent() {
    GridFallGapComp value = component;
    value.fallEntity = Ecs::Entity::Null;
    return value;
}

}  // namespace Tavro::Grid
