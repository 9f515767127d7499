/*
 * Forwards enabling and coroutine calls to the process's one Runtime, which holds the coroutine
 * records, so a component itself keeps just its flags; whether it is active is worked out on
 * demand from its own flag and its object's hierarchy state.
 */
#include "engine/SceneComponent.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Engine {

Transform* Component::transform() const noexcept { return gameObject_->transform(); }

void SceneComponent::SetEnabled(bool enabled) { detail::Runtime::Get().SetEnabled(*this, enabled); }

bool SceneComponent::isActiveAndEnabled() const noexcept {
    return enabled_ && gameObject()->activeInHierarchy();
}

CoroutineHandle SceneComponent::StartCoroutine(Enumerator routine) {
    return detail::Runtime::Get().StartCoroutine(*this, std::move(routine));
}

void SceneComponent::StopCoroutine(CoroutineHandle handle) { detail::Runtime::Get().StopCoroutine(*this, handle); }

void SceneComponent::StopAllCoroutines() { detail::Runtime::Get().StopCoroutinesOf(*this); }

}  // namespace Engine
