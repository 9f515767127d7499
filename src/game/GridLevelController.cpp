/*
 * Sets up and drives one scene. Awake makes the world, binds the scene's objects to entities,
 * injects the shared level objects and only then starts the systems. Update runs the systems in a
 * fixed order each frame and stops early while the level is paused. levelState_ doubles as the
 * sign that set-up got that far, since it is made after the world and the system manager.
 */
#include "game/GridLevelController.h"

#include <fmt/format.h>

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "cheat/CheatClass.h"
#include "cheat/CheatManager.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "game/GameUISystem.h"
#include "game/GridFallExampleSystem.h"
#include "game/GridFallSystem.h"
#include "game/LevelEndDetectionSystem.h"
#include "game/LevelEndUISystem.h"
#include "game/LevelEvents.h"
#include "game/LevelSettings.h"
#include "game/LevelSettingsMono.h"
#include "game/LevelState.h"
#include "game/SettingsSystem.h"
#include "misc/CoroutineSystem.h"
#include "tween/TweenSystem.h"

namespace Game {

namespace {

using Tavro::EcsOrvex::GameObjectEntity;
using Tavro::EcsOrvex::GameObjectEntityCreation;

// The templates object is the scene's; the world lets go of it before the scene frees it.
std::shared_ptr<GridPrefabReferences> Borrowed(GridPrefabReferences* object) {
    // The empty deleter leaves the object with the scene, so this pointer must not be used once
    // the scene has freed it.
    return object == nullptr ? nullptr : std::shared_ptr<GridPrefabReferences>(object, [](GridPrefabReferences*) {});
}

}  // namespace

GridLevelController& GridLevelController::operator=(const GridLevelController& other) noexcept {
    if (this == &other) return *this;
    SceneComponent::operator=(other);
    prefabReferences = other.prefabReferences;
    return *this;
}

void GridLevelController::Awake() {
    world = std::make_unique<Tavro::Ecs::World>(64);
    sm = std::make_unique<Tavro::Ecs::SystemManager>(*world);
    Engine::Log::Info(fmt::format("Number Of Entities: {0}", GameObjectEntity::spawnedEntities.size()));
    GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);

    const auto* levelSettingsMono = Engine::FindFirst<LevelSettingsMono>();
    // The settings are copied, so a change made through the injected object does not reach the
    // scene component.
    auto levelSettings = std::make_shared<LevelSettings>(levelSettingsMono != nullptr ? levelSettingsMono->levelSettings
                                                                                       : LevelSettings{});
    levelState_ = std::make_shared<LevelState>();
    auto levelEvents = std::make_shared<LevelEvents>();
    // Injected before the first Get below, so that the systems can find these objects in their
    // start step.
    world->Inject(levelState_);
    world->Inject(Borrowed(prefabReferences.Get()));
    world->Inject(levelEvents);
    world->Inject(levelSettings);

    sm->Get<SettingsSystem>().Awake();
    sm->Get<GameUISystem>().UpdateLevelNo();
    sm->Get<LevelEndDetectionSystem>().Awake();  // the test scene also reports its start
    sm->Get<GridFallSystem>().Awake();
    sm->Get<GridFallExampleSystem>().Awake();

    Tavro::Cheat::CheatManager::Add(*this, false);
    Tavro::Cheat::CheatManager::Add(levelState_, true);
    // Only systems made from here on are registered as cheats; the start-up systems above are not.
    sm->onNewSystem.Subscribe([](Tavro::Ecs::SystemBase& system) { Tavro::Cheat::CheatManager::Add(system, false); });
}

void GridLevelController::Update() {
    if (!levelState_) return;  // the creation step failed (logged); nothing to drive
    // Written before the pause test, so the count stays current while paused.
    levelState_->nFixedUpdateCall = fixedUpdateCounter;
    sm->Get<SettingsSystem>().Update();
    sm->Get<GameUISystem>().Update();
    // Settings and UI have already run, so they go on while paused; the fall, tap editing, tweens
    // and coroutines wait.
    if (levelState_->paused) return;
    // The fall runs before the tap editing, so an item added by a tap gets its first fall step in
    // a later frame.
    sm->Get<GridFallSystem>().Update();
    sm->Get<GridFallExampleSystem>().Update();
    sm->Get<LevelEndUISystem>().Update();
    sm->Get<Tavro::Tween::TweenSystem>().Update();
    sm->Get<Tavro::Misc::CoroutineSystem>().Update();
}

void GridLevelController::OnDestroy() {
    // Systems first: the cheat registry drops them with their world.
    sm.reset();
    // With this null, a later Update returns at once.
    levelState_.reset();
    world.reset();
}

void GridLevelController::LoadGameObjectEntities() {
    GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
}

TAVRO_CHEAT_CLASS(Tavro::Cheat::CheatClass<GridLevelController>().Method(
    "LoadGameObjectEntities", &GridLevelController::LoadGameObjectEntities,
    Tavro::Cheat::CheatAttribute(Engine::KeyCode::L)));

}  // namespace Game
