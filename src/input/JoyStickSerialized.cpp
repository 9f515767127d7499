/*
 * Completes the authored value in place and returns a copy, so the stored component keeps the
 * changes as well.
 */
#include "input/JoyStickSerialized.h"

#include "engine/GameObject.h"

namespace Tavro::Input {

JoyStickComp JoyStickSerialized::GetComponent() {
    component.screenSpaceOverlay = screenSpaceOverlay;
    // Dereferenced for every kind, so a Static joystick needs the container too.
    Engine::RectTransform& container = *component.knobContainer;
    if (component.joystickType == JoystickType::Dynamic || component.joystickType == JoystickType::DynamicAndFloating)
        container.gameObject()->SetActive(false);
    component.knobContainerRestLocalPosition = {container.localPosition.x, container.localPosition.y};
    return component;
}

}  // namespace Tavro::Input
