#pragma once
// ObjectiveLevelController: the reduced level controller of the objective test scene: the objective panel, the
// example keys, tweens and routines, nothing else. There is no pause.

#include <memory>

#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/ComponentRegistry.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Game {

struct LevelState;

class ObjectiveLevelController : public Engine::SceneComponent {
public:
    /// The scene's systems over `world`; made in the creation step, released before the world.
    std::unique_ptr<Tavro::Ecs::SystemManager> sm;
    /// The scene's world (capacity 64); made in the creation step.
    std::unique_ptr<Tavro::Ecs::World> world;
    /// Fixed steps since the last late step.
    int fixedUpdateCounter = 0;

    ObjectiveLevelController() = default;
    /// Copies nothing but the component's own base; a copy makes its own world.
    ObjectiveLevelController& operator=(const ObjectiveLevelController& other) noexcept;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override { ++fixedUpdateCounter; }
    void LateUpdate() override { fixedUpdateCounter = 0; }
    void OnDestroy() override;

    /// Binds the scene objects registered since the last binding (a cheat for the editor).
    void LoadGameObjectEntities();

    ENGINE_REFLECT(ObjectiveLevelController)

private:
    std::shared_ptr<LevelState> levelState_;
};

}  // namespace Game

ENGINE_COMPONENT(Game::ObjectiveLevelController, "ObjectiveLevelController");
