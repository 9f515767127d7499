#include "ui/ButtonMono.h"

namespace Tavro::UI {

void ButtonMono::Awake() {
    // The handle, not `this`: a button may outlive this component.
    Engine::Ref<ButtonMono> self(this);
    for (const auto& button : buttons)
        if (button) button->onClick.Subscribe([self] {
            if (ButtonMono* mono = self.Get()) mono->OnButtonDown();
        });
}

void ButtonMono::SetInputActive(bool active) {
    for (const auto& button : buttons)
        if (button) button->SetEnabled(active);
    if (!active) clicked = false;
}

}  // namespace Tavro::UI
