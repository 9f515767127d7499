#pragma once
// GridFallStatusComp: the fall's state on the grid entity, as the input and the shot read it.

#include <memory>

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "game/grid/GridContainer.h"

namespace Tavro::Grid {

struct GridFallStatusComp : Ecs::IComponent {
    std::shared_ptr<GridContainer<Ecs::Entity>> gridContainer;
    /// The last fall pass moved nothing.
    bool isFallingFinished;

    ENGINE_REFLECT(GridFallStatusComp, gridContainer, isFallingFinished)
};

class GridFallStatusSerialized : public EcsOrvex::SerializedComponent<GridFallStatusComp> {
public:
    TAVRO_SERIALIZED(GridFallStatusSerialized)
};

}  // namespace Tavro::Grid
