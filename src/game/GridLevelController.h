#pragma once
// GridLevelController: the reduced level controller of the grid-fall test scene. It owns the scene's world and
// systems like LevelController, but injects no GameSettings or PrefabReferences: only the grid fall, the
// example editing system and the level-flow systems that need neither run.

#include <memory>

#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "game/GridPrefabReferences.h"

namespace Game {

struct LevelState;

class GridLevelController : public Engine::SceneComponent {
public:
    /// The scene's systems over `world`; made in the creation step, released before the world.
    std::unique_ptr<Tavro::Ecs::SystemManager> sm;
    /// The scene's world (capacity 64); made in the creation step.
    std::unique_ptr<Tavro::Ecs::World> world;
    /// The test templates; injected as null when unset.
    Engine::Ref<GridPrefabReferences> prefabReferences;
    /// Fixed steps since the last late step.
    int fixedUpdateCounter = 0;

    GridLevelController() = default;
    /// Copies the authored field only; a copy makes its own world.
    GridLevelController& operator=(const GridLevelController& other) noexcept;

    void Awake() override;
    /// The frame step; the grid stands still while paused.
    void Update() override;
    void FixedUpdate() override { ++fixedUpdateCounter; }
    void LateUpdate() override { fixedUpdateCounter = 0; }
    void OnDestroy() override;

    /// Binds the scene objects registered since the last binding (a cheat for the editor).
    void LoadGameObjectEntities();

    ENGINE_REFLECT(GridLevelController, prefabReferences)

private:
    std::shared_ptr<LevelState> levelState_;
};

}  // namespace Game

ENGINE_COMPONENT(Game::GridLevelController, "GridLevelController");
