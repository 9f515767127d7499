#pragma once

#include "engine/GameObject.h"
#include "engine/SceneComponent.h"

namespace Tavro::Services {

/// The root of the service layer: one live copy of the template "ServiceProvider" (assets/Resources), made on
/// first use and kept across scene loads for the rest of the run. The services are components inside it and
/// their handlers sit inside each service's subtree. The engine owns the copy; the provider never destroys it.
class ServiceProvider : public Engine::SceneComponent {
public:
    /// The live provider, made on first use:
    ///  1. a live provider is returned as it is;
    ///  2. without a template "ServiceProvider" the error "Please create a service provider prefab under Resources
    ///     folder Resources/ServiceProvider.prefab" is logged and null returned (the next call tries again);
    ///  3. the template is copied while switched off, so nothing in the copy wakes yet;
    ///  4. every Handler of the copy, on inactive objects too, whose execution type does not fit the environment
    ///     (Application::IsEditor) gets " DISABLED" appended to its object's name and that object deactivated;
    ///  5. the copy is activated (the services wake now and see only fitting handlers) and kept across loads.
    /// A template whose root has no ServiceProvider is an error line and null; its copy is destroyed again.
    /// Borrowed pointer: valid for the current call (keep a Ref across frames). Main thread only.
    [[nodiscard]] static ServiceProvider* Instance();

    /// Makes the provider (and so wakes every service) if it does not exist yet.
    static void LoadServices();

    /// The first component that is a T on the provider's object or its active descendants, depth first (an
    /// object before its children); components on inactive objects are not found. Null when there is none.
    /// Borrowed: valid for the current call.
    template <class T>
    [[nodiscard]] T* GetService() const {
        return gameObject()->GetComponentInChildren<T>(false);
    }
};

}  // namespace Tavro::Services
