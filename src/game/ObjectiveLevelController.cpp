/*
 * Builds a small ECS world for one scene and drives its systems in a fixed order each frame. Awake
 * binds the scene objects, injects settings and state, and then wakes ObjectiveSystem, which reads
 * those settings at once. The fixed steps counted between frames reach the systems through the
 * shared LevelState.
 */
#include "game/ObjectiveLevelController.h"

#include <fmt/format.h>

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "cheat/CheatClass.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "game/LevelSettings.h"
#include "game/LevelSettingsMono.h"
#include "game/LevelState.h"
#include "game/ObjectiveExampleSystem.h"
#include "game/ObjectiveSystem.h"
#include "misc/CoroutineSystem.h"
#include "tween/TweenSystem.h"

namespace Game {

using Tavro::EcsOrvex::GameObjectEntity;
using Tavro::EcsOrvex::GameObjectEntityCreation;

ObjectiveLevelController& ObjectiveLevelController::operator=(const ObjectiveLevelController& other) noexcept {
    if (this == &other) return *this;
    SceneComponent::operator=(other);
    return *this;
}

void ObjectiveLevelController::Awake() {
    world = std::make_unique<Tavro::Ecs::World>(64);
    sm = std::make_unique<Tavro::Ecs::SystemManager>(*world);
    Engine::Log::Info(fmt::format("Number Of Entities: {0}", GameObjectEntity::spawnedEntities.size()));
    GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);

    const auto* levelSettingsMono = Engine::FindFirst<LevelSettingsMono>();
    // Injects a copy, so the counts lowered during play leave the authored component as it was.
    // Without that component the defaults apply: no objectives, hence no cards.
    world->Inject(std::make_shared<LevelSettings>(levelSettingsMono != nullptr ? levelSettingsMono->levelSettings
                                                                               : LevelSettings{}));
    levelState_ = std::make_shared<LevelState>();
    world->Inject(levelState_);
    sm->Get<ObjectiveSystem>().Awake();
}

void ObjectiveLevelController::Update() {
    if (!levelState_) return;  // the creation step failed (logged); nothing to drive
    levelState_->nFixedUpdateCall = fixedUpdateCounter;
    // The keys run before the tweens and routines, so both are stepped after this frame's
    // collecting.
    sm->Get<ObjectiveExampleSystem>().Update();
    sm->Get<ObjectiveSystem>().Update();
    sm->Get<Tavro::Tween::TweenSystem>().Update();
    sm->Get<Tavro::Misc::CoroutineSystem>().Update();
}

void ObjectiveLevelController::OnDestroy() {
    // The explicit order matters: left to the destructor, members go in reverse order of
    // declaration, which would release the world before the systems built on it.
    sm.reset();
    levelState_.reset();
    world.reset();
}

void ObjectiveLevelController::LoadGameObjectEntities() {
    GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
}

TAVRO_CHEAT_CLASS(Tavro::Cheat::CheatClass<ObjectiveLevelController>().Method(
    "LoadGameObjectEntities", &ObjectiveLevelController::LoadGameObjectEntities,
    Tavro::Cheat::CheatAttribute(Engine::KeyCode::L)));

}  // namespace Game
