/*
 * Gives every routine a newly created scene object as its host, so no two runs share one.
 */
#include "core/EasyCoroutine.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"

namespace Tavro::Core {

ENGINE_COMPONENT(EasyCoroutine, "EasyCoroutine", 0);

Engine::CoroutineHandle EasyCoroutine::Run(Engine::Enumerator routine, bool dontDestroyOnLoad) {
    Engine::GameObject* host = Engine::GameObject::Create("EasyCoroutine");
    auto* component = host->AddComponent<EasyCoroutine>();
    // Comes before the start because the routine's first advance already runs inside
    // StartCoroutine.
    if (dontDestroyOnLoad) Engine::KeepAcrossLoads(host);
    return component->StartCoroutine(std::move(routine));
}

}  // namespace Tavro::Core
