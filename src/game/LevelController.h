#pragma once
// LevelController: the spine of a level scene. It owns the level's world and systems, binds the scene's objects,
// injects the per-level objects and drives every system in a fixed order; no system runs on its own.

#include <memory>
#include <string_view>

#include "base/Event.h"
#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "game/PrefabReferences.h"

namespace Game {

struct LevelState;

class LevelController : public Engine::SceneComponent {
public:
    /// The level's systems over `world`; made in the creation step, released before the world.
    std::unique_ptr<Tavro::Ecs::SystemManager> sm;
    /// The level's world (capacity 64); made in the creation step, lives as long as the controller.
    std::unique_ptr<Tavro::Ecs::World> world;
    /// The scene's templates; injected as null when unset.
    Engine::Ref<PrefabReferences> prefabReferences;
    /// Fixed steps since the last late step.
    int fixedUpdateCounter = 0;

    LevelController() = default;
    /// Copies the authored field only; a copy makes its own world.
    LevelController& operator=(const LevelController& other) noexcept;

    /// The creation step: world, binding, per-level objects, start steps.
    void Awake() override;
    /// The frame step; the gameplay systems stand still while the level is paused.
    void Update() override;
    /// Counts the step; the rope replays the count in the late step.
    void FixedUpdate() override;
    /// The late step, also while paused.
    void LateUpdate() override;
    void OnDestroy() override;

    /// Binds the scene objects registered since the last binding (a cheat for the editor).
    void LoadGameObjectEntities();

    /// Raised with the name of each step the controller takes ("Inject<LevelState>", "TweenSystem::Update"),
    /// in debug builds only, so tests can check the order.
    [[nodiscard]] static Event<std::string_view>& StepTrace();

    ENGINE_REFLECT(LevelController, prefabReferences)

private:
    void Trace(std::string_view step) const;
    template <class S, void (S::*Method)()>
    void Call(std::string_view step) {
        Trace(step);
        (sm->Get<S>().*Method)();
    }

    std::shared_ptr<LevelState> levelState_;
};

}  // namespace Game

ENGINE_COMPONENT(Game::LevelController, "LevelController");
