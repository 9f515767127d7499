#pragma once
// GridItemComp: marks an item of the grid-fall test scene.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

/// A test grid item. One without GridFallComp is placed into its cell when the test scene starts.
struct GridItemComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(GridItemComp)
};

class GridItemSerialized : public Tavro::EcsOrvex::SerializedComponent<GridItemComp> {
public:
    TAVRO_SERIALIZED(GridItemSerialized)
};

}  // namespace Game
