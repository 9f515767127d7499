/*
 * Turns two number keys into collect calls on ObjectiveSystem for the test scene. It first copies
 * what it needs from the matching entities into a list, then works through that list, so entities
 * are made after the iteration has ended.
 */
#include "game/ObjectiveExampleSystem.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/Input.h"
#include "game/ObjectiveSystem.h"
#include "game/ObjectiveTestComp.h"

namespace Game {

void ObjectiveExampleSystem::Update() {
    const bool collectIcon = Engine::Input::GetKeyDown(Engine::KeyCode::Alpha1);
    const bool collectModel = Engine::Input::GetKeyDown(Engine::KeyCode::Alpha2);
    if (!collectIcon && !collectModel) return;

    // Taken first: collecting makes entities, which must not happen while this iteration holds references.
    struct Collectable {
        std::string type;
        Engine::Vector3 position;
        Engine::Ref<Engine::GameObject> model;
    };
    std::vector<Collectable> collectables;
    Q().For([&collectables](ObjectiveTestComp& test, Tavro::EcsOrvex::TransformComp& transform) {
        collectables.push_back({test.objectiveType, transform.transform->position(), test.objectiveModelPrefab});
    });

    auto& objectives = Get<ObjectiveSystem>();
    for (const Collectable& collectable : collectables) {
        if (collectIcon) objectives.CollectWithMovingObjective(collectable.type, collectable.position, 0.001f);
        // Asked before the model is made, because CollectEntity returns without touching an entity
        // that no card wants, and the model would stay in the scene. With one cube left and both
        // keys pressed, key 1 takes it and no model is made.
        if (collectModel && objectives.CanCollect(collectable.type)) {
            if (!collectable.model) throw NullReferenceError("ObjectiveTestComp.objectiveModelPrefab is not set");
            const Tavro::Ecs::Entity model = Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(
                world(), collectable.model.Get(), collectable.position, Engine::Quaternion::identity);
            objectives.CollectEntity(collectable.type, model, 10.0f);
        }
    }
}

}  // namespace Game
