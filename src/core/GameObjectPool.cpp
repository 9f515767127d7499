/*
 * Cycles scene objects between a stack and its callers: a get pops the newest live entry or copies
 * the template, and a release pushes the object back. Objects handed out are not tracked, so one
 * returns only when its holder releases it.
 */
#include "core/GameObjectPool.h"

#include "engine/Instantiate.h"

namespace Tavro::Core {

GameObjectPool::GameObjectPool(Engine::GameObject& prefab, int nInstance, std::size_t nCapacity) : prefab(&prefab) {
    pooledObjects.reserve(nCapacity);
    Warm(nInstance);
}

void GameObjectPool::Warm(int nInstance) {
    Engine::GameObject& original = *prefab;
    const bool wasActive = original.activeSelf();
    original.SetActive(false);
    for (int i = 0; i < nInstance; ++i) pooledObjects.emplace_back(Engine::Instantiate(&original));
    // With nInstance 0 and an empty pool this get makes a copy, leaving one pooled object; with 3
    // the count stays 3.
    Engine::GameObject* top = GetGameObject();
    ReleaseGameObject(*top);
    original.SetActive(wasActive);
}

Engine::GameObject* GameObjectPool::PopPooled() {
    while (!pooledObjects.empty()) {
        Engine::GameObject* object = pooledObjects.back().Get();
        // Popped before the test so destroyed entries are discarded: a live entry under two dead
        // ones is returned on the third pass.
        pooledObjects.pop_back();
        if (object) return object;
    }
    return nullptr;
}

Engine::GameObject* GameObjectPool::GetGameObject() {
    Engine::GameObject* object = PopPooled();
    if (!object) object = Engine::Instantiate(&*prefab);
    object->SetActive(true);
    return object;
}

Engine::Transform* GameObjectPool::GetTransform(Engine::Vector3 pos, Engine::Quaternion rot) {
    Engine::GameObject* object = PopPooled();
    if (!object) object = Engine::Instantiate(&*prefab, pos, rot);
    // Placed first: OnEnable handlers must never see the object where it was released.
    object->transform()->SetPositionAndRotation(pos, rot);
    object->SetActive(true);
    return object->transform();
}

void GameObjectPool::ReleaseGameObject(Engine::GameObject& view) {
    view.SetActive(false);
    pooledObjects.emplace_back(&view);
}

}  // namespace Tavro::Core
