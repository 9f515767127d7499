#include "bridge/GameObjectEntity.h"

#include <algorithm>

#include "bridge/GameObjectEntityComp.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TagSerialized.h"
#include "ecs/FilterExtensions.h"
#include "ecs/Tag.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/StartupHooks.h"

namespace Tavro::EcsOrvex {

ENGINE_COMPONENT(GameObjectEntity, "GameObjectEntity", -1000, Engine::ComponentFlags::Single);

// Both hooks sit here, not beside their functions: every program that binds links this file.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, &GameObjectEntity::ClearSpawnedEntities);
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, &GameObjectEntityComp::Init);
// The framework links no engine, so its process-wide resets are hooked here, the lowest layer that links both.
// The component type registry is not reset: its type list is fixed at static initialisation, and a rebuilt registry
// could only change under bit sets already sized for it.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10, &Ecs::Tag::Reset);
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10, &Ecs::FilterExtensions::Init);

std::vector<Engine::Ref<GameObjectEntity>> GameObjectEntity::spawnedEntities = [] {
    std::vector<Engine::Ref<GameObjectEntity>> registry;
    registry.reserve(1024);
    return registry;
}();

GameObjectEntity& GameObjectEntity::operator=(const GameObjectEntity& other) noexcept {
    SceneComponent::operator=(other);
    spawnOnAwake = other.spawnOnAwake;
    return *this;
}

void GameObjectEntity::ClearSpawnedEntities() {
    for (const auto& entry : spawnedEntities)
        if (GameObjectEntity* goe = entry.Get()) goe->waiting_ = false;
    spawnedEntities.clear();
}

void GameObjectEntity::Register() {
    if (waiting_) return;
    spawnedEntities.emplace_back(this);
    waiting_ = true;
}

void GameObjectEntity::Awake() {
    if (spawnOnAwake) Register();
}

void GameObjectEntity::Spawn() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Register();
    spawnOnAwake = true;
}

void GameObjectEntity::OnDestroy() {
    if (entity.IsAlive()) entity.Destroy();
    // A binding in progress works on index ranges of the registry: it drops the dead entry itself.
    if (waiting_ && !GameObjectEntityCreation::IsBinding()) {
        auto it = std::find(spawnedEntities.rbegin(), spawnedEntities.rend(), this);
        if (it != spawnedEntities.rend()) spawnedEntities.erase(std::next(it).base());
        waiting_ = false;
    }
}

std::string GameObjectEntity::CH_Note() const {
    if (Engine::Player::IsBooted()) {
        if (!entity.IsAlive()) return "DEAD";
        if (entity.HasComponent<Ecs::TagComp>())
            return Ecs::Tag::TagHashToTagName(entity.GetComponent<Ecs::TagComp>().tagHash);
        return {};
    }
    if (const auto* tag = GetComponent<TagSerialized>()) return tag->tagName;
    return {};
}

}  // namespace Tavro::EcsOrvex
