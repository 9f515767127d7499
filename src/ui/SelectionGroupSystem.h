#pragma once

#include "ecs/SystemBase.h"

namespace Tavro::UI {

/// Applies the radio rule to every selection group each frame: the first member (in order) carrying ClickedComp
/// becomes Active (or, when it was Active and deselection is allowed, Inactive) and every other member Inactive;
/// only members whose state changes get UIStateChangedComp. Later clicked members of the group are ignored.
class SelectionGroupSystem : public Ecs::SystemBase {
public:
    void Update();
};

}  // namespace Tavro::UI
