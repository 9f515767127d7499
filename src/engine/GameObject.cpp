/*
 * Implements the parts of GameObject that need the runtime or the full transform types. Creation,
 * adding components and the effects of activation are passed to detail::Runtime, while the active
 * state is worked out by walking up the parents.
 */
#include "engine/GameObject.h"

#include "engine/RectTransform.h"
#include "engine/Runtime.h"

namespace Engine {

GameObject::GameObject(Key, std::string objectName) { name = std::move(objectName); }

GameObject::~GameObject() {
    // Components go newest first and the transform last, so a component's destructor still finds its transform.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string objectName) {
    return detail::Runtime::Get().CreateObject(std::move(objectName), false, false);
}

GameObject* GameObject::CreateWithRect(std::string objectName) {
    return detail::Runtime::Get().CreateObject(std::move(objectName), true, false);
}

bool GameObject::activeInHierarchy() const noexcept {
    if (isTemplate_) return false;
    for (const Transform* at = transform_; at; at = at->parent())
        if (!at->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag flips, since the runtime needs the earlier hierarchy state; under an
    // inactive parent it is false both before and after.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    detail::Runtime::Get().OnActiveChanged(*this, was);
}

// The cast is to a reference, so a plain Transform throws std::bad_cast instead of giving null.
RectTransform& GameObject::rectTransform() const { return dynamic_cast<RectTransform&>(*transform_); }

Component* GameObject::AddComponent(const ComponentClass& componentClass) {
    return detail::Runtime::Get().AddComponent(*this, componentClass);
}

}  // namespace Engine
