#pragma once
// ButtonMono: a click flag over engine buttons for code that polls instead of reading entity events.

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/ui/Button.h"

namespace Tavro::UI {

/// `clicked` is true from a click on any of `buttons` until this component's late step in that frame. It runs at
/// execution order 1000, after every order-0 component's late step, so all of them see the flag of their frame.
class ButtonMono : public Engine::SceneComponent {
public:
    std::vector<Engine::Ref<Engine::Button>> buttons;
    bool clicked = false;

    /// The click callback.
    void OnButtonDown() noexcept { clicked = true; }
    /// Enables or disables every button; disabling also clears `clicked` at once.
    void SetInputActive(bool active);

    void Awake() override;
    void LateUpdate() override { clicked = false; }

    ENGINE_REFLECT(ButtonMono, buttons)
};

}  // namespace Tavro::UI

ENGINE_COMPONENT(Tavro::UI::ButtonMono, "ButtonMono", 1000);
