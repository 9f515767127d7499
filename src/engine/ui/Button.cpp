/*
 * Turns pointer clicks into guarded listener calls, provided the component is interactable, active
 * and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) { (void)Click(); }

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    detail::GuardedCall("a button click", [&] { onClick.Raise(); });
    return true;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    // Stored before raising, so listeners see the new state and setting the same value again ends
    // at once.
    isOn = value;
    detail::GuardedCall("a toggle change", [&] { onValueChanged.Raise(value); });
}

}  // namespace Engine
