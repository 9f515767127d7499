#pragma once
// ObjectiveExampleSystem: the objective test scene's keys. Key 1 counts one cube with a flying icon, key 2 makes
// the test model and flies it to the card.

#include "ecs/SystemBase.h"

namespace Game {

class ObjectiveExampleSystem : public Tavro::Ecs::SystemBase {
public:
    /// For every entity with ObjectiveTestComp and a transform: key 1 pressed this frame collects its colour with
    /// a flying icon from its position (speed 0.001); key 2, when a card still wants the colour, instantiates
    /// objectiveModelPrefab at its position and collects that entity (speed 10).
    void Update();
};

}  // namespace Game
