#pragma once
// ItemComp: the component of every cube.

#include <string>

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

/// A cube. Two cubes match when their `itemType` strings are equal, letter case included.
struct ItemComp : Tavro::Ecs::IComponent {
    /// One of the ObjectiveType colour names.
    std::string itemType;
    /// Set when the cube joins a blast, in the step that removes the component; searches skip such a cube.
    bool destroyedThisFrame;
    /// Set once the rising hook has played its stab animation on the cube; cleared when the cube is taken.
    bool isCollectedAnimationPlayed;

    [[nodiscard]] bool Matches(const ItemComp& other) const noexcept { return itemType == other.itemType; }

    ENGINE_REFLECT(ItemComp, itemType, destroyedThisFrame, isCollectedAnimationPlayed)
};

class ItemSerialized : public Tavro::EcsOrvex::SerializedComponent<ItemComp> {
public:
    TAVRO_SERIALIZED(ItemSerialized)
};

}  // namespace Game
