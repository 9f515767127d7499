#pragma once
// Destruction, keeping objects across loads, and finding objects by component type.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {

namespace detail {
/// Root objects of the loaded scenes in hierarchy order (templates excluded). Borrowed; valid for the call.
[[nodiscard]] const std::vector<GameObject*>& SceneRoots() noexcept;
}  // namespace detail

/// Destroys a game object (with its subtree) or a component at the end of the current frame. Until then it is
/// alive and found by lookups; a second Destroy does nothing. Teardown runs in two phases over the whole batch:
/// OnDisable (where enabled) then OnDestroy (where Awake ran) for every component of every object of the
/// subtree, by execution order; then the memory of the batch is freed. Null does nothing. Destroying a
/// transform alone, or a template, is refused with an error line.
void Destroy(Object* object);
template <class T>
void Destroy(const Ref<T>& object) {
    Destroy(static_cast<Object*>(object.Get()));
}

/// Destroys at once, both phases (for teardown and tools). Never call it on an object whose code is running
/// further up the stack: that code would continue on freed memory.
void DestroyNow(Object* object);

/// Keeps the root of `object`'s hierarchy alive across scene loads; its components keep their calls and never
/// wake again.
void KeepAcrossLoads(GameObject* object);

/// The first T on an active object, in hierarchy order (roots in order, depth-first pre-order), or null.
template <class T>
[[nodiscard]] T* FindFirst() {
    for (GameObject* root : detail::SceneRoots())
        if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

/// Every T on active objects, in hierarchy order, into `out` (cleared first; its capacity is reused).
template <class T>
void FindAll(std::vector<T*>& out) {
    out.clear();
    for (GameObject* root : detail::SceneRoots()) root->AppendComponentsInChildren(out, false);
}

/// Every T on active objects, in hierarchy order.
template <class T>
[[nodiscard]] std::vector<T*> FindAll() {
    std::vector<T*> all;
    FindAll(all);
    return all;
}

}  // namespace Engine
