#pragma once
// UIState: how game code switches an element. Each call adds UIStateChangedComp even when the state is unchanged,
// so the element's handlers re-apply its look; the change takes effect when UISystem::Update next runs its
// handlers (a call after that in the frame shows from the next frame's marker on, not this one).

#include "ecs/Entity.h"

namespace Tavro::UI {

class UIState {
public:
    /// State 0 and the marker. The entity must carry UIStateComp (not checked).
    static void Activate(Ecs::Entity entity);
    /// State 1 and the marker. The entity must carry UIStateComp (not checked).
    static void Deactivate(Ecs::Entity entity);
    /// The marker only: the handlers re-apply the current state.
    static void TriggerStateUpdate(Ecs::Entity entity);
};

}  // namespace Tavro::UI
