/*
 * Registers the component types the bridge suites use and provides helpers that find or create
 * objects carrying a GameObjectEntity.
 */
#include "BridgeTestSupport.h"

#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "engine/GameObject.h"

using namespace Tavro;

namespace BridgeTest {
namespace {

// The lambda runs during static initialization, so no suite has to register types itself. A
// component added to the test scenes belongs in this list.
const bool registered = [] {
    Ecs::TypeManager::Register(Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents,
                                                    Ecs::TypeList<PartnerComp, ValueComp, CountComp>>{});
    return true;
}();

}  // namespace

Engine::GameObject* Find(std::string_view name) {
    for (EcsOrvex::GameObjectEntity* goe : Engine::FindAll<EcsOrvex::GameObjectEntity>())
        if (goe->gameObject()->name == name) return goe->gameObject();
    return nullptr;
}

EcsOrvex::GameObjectEntity& MakeEntityObject(std::string name) {
    return *Engine::GameObject::Create(std::move(name))->AddComponent<EcsOrvex::GameObjectEntity>();
}

}  // namespace BridgeTest
