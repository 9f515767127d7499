#pragma once
// GameObject: a named node of the scene hierarchy holding an ordered list of components.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {

class RectTransform;

/// A scene object. Owned by the engine: created with Create (or by a scene load, or Instantiate) and freed at
/// the end of the frame of its Destroy. Pointers to it are borrowed for the current call; keep a Ref<GameObject>
/// across frames.
///
/// Component lists: AddComponent appends; the transform is always first. Lookups see components whose Destroy
/// is pending until the frame ends.
class GameObject final : public Object {
    struct Key {
    private:
        explicit Key() = default;
        friend class detail::Runtime;
    };

public:
    GameObject(Key, std::string objectName);
    ~GameObject() override;

    /// A new active root object of the active scene with a plain Transform. Borrowed pointer (see the class).
    static GameObject* Create(std::string objectName = "New Game Object");
    /// As Create, with a RectTransform (UI objects).
    static GameObject* CreateWithRect(std::string objectName = "New Game Object");

    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    /// Active itself and every ancestor active; a template is never active in the hierarchy.
    [[nodiscard]] bool activeInHierarchy() const noexcept;
    /// Activation wakes components that never woke (Awake, by execution order) and calls OnEnable; deactivation
    /// calls OnDisable and stops the coroutines hosted below.
    void SetActive(bool active);

    /// Layer index 0..31 (see Layers).
    int layer = 0;
    std::string tag = "Untagged";
    [[nodiscard]] bool CompareTag(std::string_view other) const noexcept { return tag == other; }

    [[nodiscard]] Transform* transform() const noexcept { return transform_; }
    /// The transform as a RectTransform; std::bad_cast when it is a plain one.
    [[nodiscard]] RectTransform& rectTransform() const;

    /// True for template objects (loaded by Resources): never called, never found, copied by Instantiate.
    [[nodiscard]] bool IsTemplate() const noexcept { return isTemplate_; }
    [[nodiscard]] bool IsDestroyRequested() const noexcept { return destroyRequested_; }

    /// Adds a component of class T. On an active object its Awake and OnEnable run inside this call. For a class
    /// marked Single, an existing one is returned instead. Borrowed pointer, owned by this object.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentRegistry::Of<T>()));
    }
    /// Adds a component of a registered class (by name, for loaders); null when the class has no factory.
    Component* AddComponent(const ComponentClass& componentClass);

    /// The first component that is a T (dynamic_cast), or null.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    /// Every component that is a T, in component order.
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        return found;
    }
    /// The first T on this object or its descendants (depth-first pre-order); inactive objects are skipped
    /// unless includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// GetComponentsInChildren appended to `out` (kept, not cleared), so a caller can reuse one buffer per frame.
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren(includeInactive, false, out);
    }
    /// The first T on this object or its ancestors, nearest first.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] std::size_t ComponentCount() const noexcept { return components_.size(); }
    /// The i-th component (0 is the transform); std::out_of_range past the end.
    [[nodiscard]] Component* ComponentAt(std::size_t index) const { return components_.at(index).get(); }

private:
    friend class detail::Runtime;
    friend class Transform;

    template <class T>
    void CollectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& out) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool destroyRequested_ = false;
    bool tearingDown_ = false;
    bool keptAcrossLoads_ = false;
    int sceneHandle_ = 0;
    std::size_t storeIndex_ = 0;
};

template <class T>
void GameObject::CollectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
    if (!includeInactive && isTemplate_ && !activeSelf_) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->CollectInChildren(includeInactive, firstOnly, out);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, true, found);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, false, found);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* at = transform_; at; at = at->parent())
        if (T* found = at->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace Engine
