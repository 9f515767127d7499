#pragma once
// ObjectiveTestComp: a collectable of the objective test scene, driven by the keys 1 and 2.

#include <string>

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"

namespace Game {

struct ObjectiveTestComp : Tavro::Ecs::IComponent {
    /// The colour counted (an ObjectiveType name).
    std::string objectiveType;
    /// Template of the world object that key 2 makes and flies to the card.
    Engine::Ref<Engine::GameObject> objectiveModelPrefab;
    ENGINE_REFLECT(ObjectiveTestComp, objectiveType, objectiveModelPrefab)
};

class ObjectiveTestSerialized : public Tavro::EcsOrvex::SerializedComponent<ObjectiveTestComp> {
public:
    TAVRO_SERIALIZED(ObjectiveTestSerialized)
};

}  // namespace Game
