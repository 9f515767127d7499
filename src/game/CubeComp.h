#pragma once
// CubeComp: a cube moved by the finger in the scratch system TempSystem.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

struct CubeComp : Tavro::Ecs::IComponent {
    /// World units per inch of finger movement.
    float speed;
    ENGINE_REFLECT(CubeComp, speed)
};

class CubeSerialized : public Tavro::EcsOrvex::SerializedComponent<CubeComp> {
public:
    TAVRO_SERIALIZED(CubeSerialized)
};

}  // namespace Game
