/*
 * Hides the listed objects, then returns a copy of the authored component with its timer
 * restarted.
 */
#include "ui/UIRootSerialized.h"

namespace Tavro::UI {

ShowLaterComp ShowLaterSerialized::GetComponent() {
    for (const auto& object : component.gameObjects)
        if (object) object->SetActive(false);
    ShowLaterComp value = component;
    value.timer.Restart();
    return value;
}

}  // namespace Tavro::UI
