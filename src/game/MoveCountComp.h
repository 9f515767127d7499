#pragma once
// MoveCountComp: the moves left in the level (one singleton).

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

struct MoveCountComp : Tavro::Ecs::IComponent {
    /// At or below 0: no moves left.
    int moveCount;
    ENGINE_REFLECT(MoveCountComp, moveCount)
};

class MoveCountSerialized : public Tavro::EcsOrvex::SerializedComponent<MoveCountComp> {
public:
    TAVRO_SERIALIZED(MoveCountSerialized)
};

}  // namespace Game
