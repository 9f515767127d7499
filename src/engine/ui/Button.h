#pragma once
// Button and Toggle: click targets.

#include "base/Event.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

/// Raises onClick when clicked while interactable, enabled and on an active object. Listeners run inside the
/// UI events of the frame, before any Update; a throwing listener is logged and the frame goes on.
class Button : public SceneComponent, public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
    /// A click as a tap on the button would give it (for tests and tools); true when onClick was raised.
    bool Click();

    /// Copies the authored values (interactable); listeners stay the target's own.
    Button& operator=(const Button& other) noexcept {
        SceneComponent::operator=(other);
        interactable = other.interactable;
        return *this;
    }

    ENGINE_REFLECT(Button, interactable)
};

/// Flips isOn on every click while interactable and raises onValueChanged with the new value.
class Toggle : public SceneComponent, public IPointerClickHandler {
public:
    bool interactable = true;
    bool isOn = false;
    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& eventData) override;
    /// Sets isOn; raises onValueChanged when it changed.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) noexcept { isOn = value; }

    Toggle& operator=(const Toggle& other) noexcept {
        SceneComponent::operator=(other);
        interactable = other.interactable;
        isOn = other.isOn;
        return *this;
    }

    ENGINE_REFLECT(Toggle, interactable, isOn)
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::Button, "Button");
ENGINE_COMPONENT(Engine::Toggle, "Toggle");
