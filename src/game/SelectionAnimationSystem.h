#pragma once
// SelectionAnimationSystem: while the finger is held, the aimed column's nearest occupant plays its select state.

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/math/Vector3.h"

namespace Game {

class SelectionAnimationSystem : public Tavro::Ecs::SystemBase {
public:
    /// With finger 0 down, a move left or cubes on the hook, and no blasted cube still in its cell: for every
    /// hook at rest (no MoveHookComp, no TweenComp) plays "Base Layer.SelectCube" on the nearest occupant of its
    /// column when that occupant has an animator not already in that state.
    void Update();
    /// The first occupant of the column under hookCurrentPos from one row before the entry row to the far row;
    /// false (and Entity::Null) when there is none or no grid entity.
    [[nodiscard]] bool GetFirstEntity(Engine::Vector3 hookCurrentPos, Tavro::Ecs::Entity& firstEntity);
};

}  // namespace Game
