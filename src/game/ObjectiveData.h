#pragma once
// ObjectiveData: what an objective's template object says about its card: the icon and the colours it counts.

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Game {

class ObjectiveData : public Engine::SceneComponent {
public:
    /// The card's icon: a sprite asset path (a PNG relative to the assets folder).
    std::string objectiveSprite;
    /// The item types the card counts, each one of the ObjectiveType colour names (exact, case-sensitive).
    std::vector<std::string> matchType;

    ENGINE_REFLECT(ObjectiveData, objectiveSprite, matchType)
};

}  // namespace Game

ENGINE_COMPONENT(Game::ObjectiveData, "ObjectiveData");
