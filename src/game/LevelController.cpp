#include "game/LevelController.h"

#include <fmt/format.h>

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "cheat/CheatClass.h"
#include "cheat/CheatManager.h"
#include "devui/DevUIUtils.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "game/GameInputSystem.h"
#include "game/GameUISystem.h"
#include "game/GameSettings.h"
#include "game/CameraMovementSystem.h"
#include "game/FallingNeighborSystem.h"
#include "game/GameStartSystem.h"
#include "game/GameSettingsMono.h"
#include "game/GridFallSystem.h"
#include "game/HookAndReleaseSystem.h"
#include "game/HookInputFollowSystem.h"
#include "game/ItemGridPlacementSystem.h"
#include "game/LevelEndDetectionSystem.h"
#include "game/LevelEndUISystem.h"
#include "game/MoveCountSystem.h"
#include "game/ObjectiveSystem.h"
#include "game/LevelEvents.h"
#include "game/LevelSettings.h"
#include "game/LevelSettingsMono.h"
#include "game/LevelState.h"
#include "game/ProjectionSystem.h"
#include "game/SettingsSystem.h"
#include "game/VerletRenderSystem.h"
#include "game/VerletSystem.h"
#include "misc/CoroutineSystem.h"
#include "misc/DestroySystem.h"
#include "tween/TweenSystem.h"
#include "ui/UISystem.h"

namespace Game {

namespace {

using Tavro::EcsOrvex::GameObjectEntity;
using Tavro::EcsOrvex::GameObjectEntityCreation;

// A shared handle to an engine object the scene owns; the world lets go of it before the scene frees it.
template <class T>
std::shared_ptr<T> Borrowed(T* object) {
    return object == nullptr ? nullptr : std::shared_ptr<T>(object, [](T*) {});
}

}  // namespace

LevelController& LevelController::operator=(const LevelController& other) noexcept {
    if (this == &other) return *this;
    SceneComponent::operator=(other);
    prefabReferences = other.prefabReferences;
    return *this;
}

Event<std::string_view>& LevelController::StepTrace() {
    static Event<std::string_view> trace;
    return trace;
}

void LevelController::Trace([[maybe_unused]] std::string_view step) const {
#ifndef NDEBUG
    StepTrace().Raise(step);
#endif
}

void LevelController::Awake() {
    world = std::make_unique<Tavro::Ecs::World>(64);
    sm = std::make_unique<Tavro::Ecs::SystemManager>(*world);
    Engine::Log::Info(fmt::format("Number Of Entities: {0}", GameObjectEntity::spawnedEntities.size()));

    GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
    Tavro::Cheat::CheatManager::Add(*this, false);
    sm->onNewSystem.Subscribe([](Tavro::Ecs::SystemBase& system) { Tavro::Cheat::CheatManager::Add(system, false); });

    const auto* levelSettingsMono = Engine::FindFirst<LevelSettingsMono>();
    auto levelSettings = std::make_shared<LevelSettings>(levelSettingsMono != nullptr ? levelSettingsMono->levelSettings
                                                                                       : LevelSettings{});
    const auto* gameSettingsMono = Engine::FindFirst<GameSettingsMono>();
    auto gameSettings = std::make_shared<GameSettings>(gameSettingsMono != nullptr ? gameSettingsMono->gameSettings
                                                                                   : GameSettings{});
    levelState_ = std::make_shared<LevelState>();
    auto levelEvents = std::make_shared<LevelEvents>();

    Trace("Inject<LevelState>");
    world->Inject(levelState_);
    Trace("Inject<PrefabReferences>");
    world->Inject(Borrowed(prefabReferences.Get()));
    Trace("Inject<LevelEvents>");
    world->Inject(levelEvents);
    Trace("Inject<LevelSettings>");
    world->Inject(levelSettings);
    Trace("Inject<GameSettings>");
    world->Inject(gameSettings);
    Tavro::Cheat::CheatManager::Add(levelState_, true);
    Tavro::DevelopmentUI::DevUIUtils::AddDefaultTabs();

    // Start steps, in order: item placement, grid fall, camera, move count, projection, game start, rope,
    // tutorial, settings buttons, level number, level-end detection, objectives.
    Call<ItemGridPlacementSystem, &ItemGridPlacementSystem::Awake>("ItemGridPlacementSystem::Awake");
    Call<GridFallSystem, &GridFallSystem::Awake>("GridFallSystem::Awake");
    Call<CameraMovementSystem, &CameraMovementSystem::Awake>("CameraMovementSystem::Awake");
    Call<MoveCountSystem, &MoveCountSystem::Awake>("MoveCountSystem::Awake");
    Call<ProjectionSystem, &ProjectionSystem::Awake>("ProjectionSystem::Awake");
    Call<GameStartSystem, &GameStartSystem::Awake>("GameStartSystem::Awake");
    Call<VerletSystem, &VerletSystem::Awake>("VerletSystem::Awake");
    Call<SettingsSystem, &SettingsSystem::UpdateSettingsButtons>("SettingsSystem::UpdateSettingsButtons");
    Call<GameUISystem, &GameUISystem::UpdateLevelNo>("GameUISystem::UpdateLevelNo");
    Call<LevelEndDetectionSystem, &LevelEndDetectionSystem::Awake>("LevelEndDetectionSystem::Awake");
    Call<ObjectiveSystem, &ObjectiveSystem::Awake>("ObjectiveSystem::Awake");
}

void LevelController::Update() {
    if (!levelState_) return;  // the creation step failed (logged); nothing to drive
    levelState_->nFixedUpdateCall = fixedUpdateCounter;
    // Settings panel, UI root and HUD run also while paused. The settings panel goes first: the UI states it
    // sets take effect in the UI root.
    Call<SettingsSystem, &SettingsSystem::Update>("SettingsSystem::Update");
    Call<Tavro::UI::UISystem, &Tavro::UI::UISystem::Update>("UISystem::Update");
    Call<GameUISystem, &GameUISystem::Update>("GameUISystem::Update");
    if (levelState_->paused) return;
    // Tutorial first (it may take the fingers of this frame), then grid fall, hook follow, hook and release,
    // projection, cube release, drop, falling neighbours, blast, stab and selection animations, camera,
    // objectives, hook animation, level-end detection and screens; then tweens, routines and the game input.
    Call<GridFallSystem, &GridFallSystem::Update>("GridFallSystem::Update");
    Call<HookInputFollowSystem, &HookInputFollowSystem::Update>("HookInputFollowSystem::Update");
    Call<HookAndReleaseSystem, &HookAndReleaseSystem::Update>("HookAndReleaseSystem::Update");
    Call<ProjectionSystem, &ProjectionSystem::Update>("ProjectionSystem::Update");
    Call<FallingNeighborSystem, &FallingNeighborSystem::Update>("FallingNeighborSystem::Update");
    Call<CameraMovementSystem, &CameraMovementSystem::Update>("CameraMovementSystem::Update");
    Call<ObjectiveSystem, &ObjectiveSystem::Update>("ObjectiveSystem::Update");
    Call<LevelEndDetectionSystem, &LevelEndDetectionSystem::Update>("LevelEndDetectionSystem::Update");
    Call<LevelEndUISystem, &LevelEndUISystem::Update>("LevelEndUISystem::Update");
    Call<Tavro::Tween::TweenSystem, &Tavro::Tween::TweenSystem::Update>("TweenSystem::Update");
    Call<Tavro::Misc::CoroutineSystem, &Tavro::Misc::CoroutineSystem::Update>("CoroutineSystem::Update");
    Call<GameInputSystem, &GameInputSystem::Update>("GameInputSystem::Update");
}

void LevelController::FixedUpdate() { ++fixedUpdateCounter; }

void LevelController::LateUpdate() {
    fixedUpdateCounter = 0;
    if (!sm) return;
    // The rope steps once per counted fixed step, then is redrawn.
    for (int i = 0; i < levelState_->nFixedUpdateCall; ++i)
        Call<VerletSystem, &VerletSystem::FixedUpdate>("VerletSystem::FixedUpdate");
    Call<VerletRenderSystem, &VerletRenderSystem::Update>("VerletRenderSystem::Update");
    // The blast's late step goes here.
    Call<Tavro::UI::UISystem, &Tavro::UI::UISystem::LateUpdate>("UISystem::LateUpdate");
    Call<Tavro::Misc::DestroySystem, &Tavro::Misc::DestroySystem::LateUpdate>("DestroySystem::LateUpdate");
}

void LevelController::OnDestroy() {
    // Systems first: the cheat registry drops them with their world.
    sm.reset();
    levelState_.reset();
    world.reset();
}

void LevelController::LoadGameObjectEntities() {
    GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);
}

TAVRO_CHEAT_CLASS(Tavro::Cheat::CheatClass<LevelController>().Method(
    "LoadGameObjectEntities", &LevelController::LoadGameObjectEntities,
    Tavro::Cheat::CheatAttribute(Engine::KeyCode::L)));

}  // namespace Game
