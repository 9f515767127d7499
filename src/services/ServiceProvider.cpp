#include "services/ServiceProvider.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "services/Handler.h"

namespace Tavro::Services {

namespace detail {
// Defined beside the component registrations: calling it keeps that object file in every program that can load
// the template by name (a static library drops object files nothing refers to).
void LinkServiceComponents() noexcept;
}  // namespace detail

namespace {

Engine::Ref<ServiceProvider>& LiveInstance() {
    static Engine::Ref<ServiceProvider> instance;
    return instance;
}

// Switches off what does not fit before anything in the copy wakes, so that no service ever sees an unfit one.
void SwitchOffUnfitHandlers(Engine::GameObject& copy, bool editor) {
    for (Handler* handler : copy.GetComponentsInChildren<Handler>(true)) {
        if (Fits(handler->executionType, editor)) continue;
        Engine::GameObject* object = handler->gameObject();
        object->name += " DISABLED";
        object->SetActive(false);
    }
}

}  // namespace

ServiceProvider* ServiceProvider::Instance() {
    Engine::Ref<ServiceProvider>& instance = LiveInstance();
    if (ServiceProvider* live = instance.Get()) return live;

    detail::LinkServiceComponents();
    Engine::GameObject* prefab = Engine::Resources::Load("ServiceProvider");
    if (!prefab) {
        Engine::Log::Error("Please create a service provider prefab under Resources folder "
                           "Resources/ServiceProvider.prefab");
        return nullptr;
    }

    const bool prefabWasActive = prefab->activeSelf();
    prefab->SetActive(false);
    Engine::GameObject* copy = Engine::Instantiate(prefab);
    prefab->SetActive(prefabWasActive);

    auto* provider = copy->GetComponent<ServiceProvider>();
    if (!provider) {
        Engine::Log::Error("[ServiceProvider] The template \"ServiceProvider\" has no ServiceProvider component on "
                           "its root object");
        Engine::Destroy(copy);
        return nullptr;
    }
    // Stored before the services wake, so a service that asks for the provider in its Awake gets this one.
    instance = provider;

    SwitchOffUnfitHandlers(*copy, Engine::Application::IsEditor());
    copy->SetActive(true);
    Engine::KeepAcrossLoads(copy);
    return instance.Get();
}

void ServiceProvider::LoadServices() { (void)Instance(); }

}  // namespace Tavro::Services
