/*
 * Builds the runtime button components and, on the way, subscribes callbacks that turn engine
 * clicks into entity components. Each callback captures entity handles by value and checks its own
 * entity before acting, so it does not depend on the authoring object after binding. Selection
 * groups get no callback here, only their member entities.
 */
#include "ui/ButtonSerialized.h"

#include "base/Errors.h"
#include "bridge/HelperExtensions.h"
#include "ecs/World.h"
#include "ui/UIRootComponents.h"
#include "ui/UIState.h"

namespace Tavro::UI {
namespace {

Ecs::Entity OwnEntity(const Engine::Component& authoring) {
    auto* goe = authoring.GetComponent<EcsOrvex::GameObjectEntity>();
    if (!goe) throw NullReferenceError("the object of '" + authoring.gameObject()->name + "' has no GameObjectEntity");
    return goe->entity;
}

}  // namespace

ButtonComp ButtonSerialized::GetComponent() {
    // The own entity must stay at index 0: the callback reads it there as the click's source and
    // serves it first.
    std::vector<Ecs::Entity> receivers{OwnEntity(*this)};
    receivers.reserve(additionalEventReceivers.size() + 1);
    for (const auto& receiver : additionalEventReceivers) receivers.push_back(receiver->entity);
    auto onClick = [receivers] {
        const Ecs::Entity own = receivers[0];
        if (!own.IsAlive() || !own.HasComponent<ButtonComp>()) return;
        for (const Ecs::Entity& receiver : receivers)
            if (receiver.IsAlive()) receiver.AddComponent(ClickedComp{{}, own});
    };
    for (const auto& button : component.buttons)
        if (button) button->onClick.Subscribe(onClick);
    return component;
}

std::optional<std::string> ButtonSerialized::CH_Validate() const {
    if (component.buttons.empty()) return "No button assigned";
    return std::nullopt;
}

ToggleButtonComp ToggleButtonSerialized::GetComponent() {
    auto onClick = [own = OwnEntity(*this)] {
        // Checked before GetComponent, since the entity may have died or lost the toggle since
        // binding.
        if (!own.IsAlive() || !own.HasComponent<ToggleButtonComp>()) return;
        // Flips the entity's stored component, not the authored one this method returns a copy of.
        auto& toggle = own.GetComponent<ToggleButtonComp>();
        toggle.isOn = !toggle.isOn;
        own.AddComponent(ToggleChangedComp{});
    };
    for (const auto& button : component.buttons)
        if (button) button->onClick.Subscribe(onClick);
    return component;
}

SelectionGroupComp SelectionGroupSerialized::GetComponent() {
    SelectionGroupComp value = component;
    value.buttons = EcsOrvex::TavToEntityArray(buttons);
    return value;
}

void SelectionGroupComp::Init() {
    for (const Ecs::Entity& member : buttons) UIState::Deactivate(member);
}

}  // namespace Tavro::UI
