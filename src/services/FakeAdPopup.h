#pragma once

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Tavro::Services {

/// Marks a simulated ad popup of AdEditorHandler. While an active one exists in the editor, taps go to the popup
/// and the ads watchdog ignores them.
class FakeAdPopup : public Engine::SceneComponent {
public:
    /// Puts the canvas on its object (if any) above everything (sorting order 9999) and keeps the object across
    /// scene loads.
    void Awake() override;

    ENGINE_REFLECT(FakeAdPopup)
};

}  // namespace Tavro::Services
