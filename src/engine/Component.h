#pragma once
// Component: something attached to a game object.

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

namespace detail {
class Runtime;
}

/// The base of everything attached to a game object. Owned by its game object; freed when it or its object is
/// destroyed. Its game object pointer is valid for the component's whole life.
class Component : public Object {
public:
    [[nodiscard]] GameObject* gameObject() const noexcept { return gameObject_; }
    [[nodiscard]] Transform* transform() const noexcept;
    /// The registered class of this component (name, execution order, flags).
    [[nodiscard]] const ComponentClass& Class() const noexcept { return *class_; }

    /// Lookups on the component's object, as GameObject's.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    /// True once Destroy was asked for this component or its object (it stays usable until the frame ends).
    [[nodiscard]] bool IsDestroyRequested() const noexcept { return destroyRequested_; }

protected:
    Component() = default;
    Component& operator=(const Component&) noexcept { return *this; }

private:
    friend class GameObject;
    friend class detail::Runtime;

    GameObject* gameObject_ = nullptr;
    const ComponentClass* class_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool tearingDown_ = false;
};

}  // namespace Engine
