#pragma once
// UISystem: the root of the UI layer. The level loop calls Update once per frame (also while paused) and
// LateUpdate once in every late step. The sub-systems are made on first use and called by nothing else.

#include "ecs/SystemBase.h"

namespace Tavro::UI {

class UISystem : public Ecs::SystemBase {
public:
    /// In order: delayed showing (ShowLaterComp, on the scaled frame time), spawner buttons clicked this frame,
    /// currency particles, selection groups, then HandleUIStateChanges. Systems that set UI states must run
    /// before this for the change to show in the same frame.
    void Update();
    /// The state-change handlers, images first, then the object toggles; each visits only entities that carry
    /// UIStateChangedComp.
    void HandleUIStateChanges();
    /// Removes every UIStateChangedComp, then ClickedComp, then ToggleChangedComp.
    void LateUpdate();
};

}  // namespace Tavro::UI
