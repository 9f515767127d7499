/*
 * Switches elements by writing UIStateComp and adding UIStateChangedComp, the marker that the UI
 * handlers look for and UISystem::LateUpdate removes.
 */
#include "ui/UIState.h"

#include <string>

#include "ecs/World.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

std::string UIStateComp::ToString() const {
    if (state == ACTIVE_STATE) return "Active";
    if (state == INACTIVE_STATE) return "Inactive";
    // Every value but 0 and 1 ends here, negative ones too: 2 gives "Unknown 2".
    return "Unknown " + std::to_string(state);
}

void UIState::Activate(Ecs::Entity entity) {
    entity.GetComponent<UIStateComp>().state = UIStateComp::ACTIVE_STATE;
    entity.AddComponent(UIStateChangedComp{});
}

void UIState::Deactivate(Ecs::Entity entity) {
    entity.GetComponent<UIStateComp>().state = UIStateComp::INACTIVE_STATE;
    entity.AddComponent(UIStateChangedComp{});
}

void UIState::TriggerStateUpdate(Ecs::Entity entity) { entity.AddComponent(UIStateChangedComp{}); }

}  // namespace Tavro::UI
