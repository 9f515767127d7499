/*
 * Switches paired objects on elements whose UI state changed. Both references are used for each
 * element, so both must be set.
 */
#include "ui/MiscSystem.h"

#include "ui/ImageComponents.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

void MiscSystem::HandleStateChanges() {
    Q().Include<UIStateChangedComp>().For([](UIStateComp& ui, GameObjectActiveToggleComp& toggle) {
        toggle.active->SetActive(ui.state == UIStateComp::ACTIVE_STATE);
        toggle.inactive->SetActive(ui.state == UIStateComp::INACTIVE_STATE);
    });
}

}  // namespace Tavro::UI
