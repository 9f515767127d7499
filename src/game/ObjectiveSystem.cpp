#include "game/ObjectiveSystem.h"

#include "ecs/Filter.h"
#include "game/ObjectiveComponents.h"

namespace Game {

void ObjectiveSystem::Awake() {}

void ObjectiveSystem::Update() {}

bool ObjectiveSystem::CanCollect(const std::string& type) {
    (void)type;
    return false;
}

void ObjectiveSystem::CollectWithMovingObjective(const std::string& type, Engine::Vector3 spawnPosition,
                                                 float speed) {
    (void)type;
    (void)spawnPosition;
    (void)speed;
}

void ObjectiveSystem::CollectEntity(const std::string& type, Tavro::Ecs::Entity collectedEntity, float speed) {
    (void)type;
    (void)collectedEntity;
    (void)speed;
}

void ObjectiveSystem::RefreshCards(const std::string& type, Tavro::Ecs::Entity card) {
    (void)type;
    (void)card;
}

bool ObjectiveSystem::IsGoalReached() {
    if (Q().Include<CheckLevelWinComp>().IsEmpty()) return false;
    Q().Include<CheckLevelWinComp>().DestroyAll();
    return Q().Include<ObjectiveCardComp>().IsEmpty();
}

Engine::Enumerator ObjectiveSystem::CreateObjectiveCardsC() { co_return; }

}  // namespace Game
