#pragma once
// BarUISystem: one frame of every progress bar; called by UISystem only.

#include "ecs/SystemBase.h"

namespace Tavro::UI {

class BarUISystem : public Ecs::SystemBase {
public:
    /// Moves every fill towards its target on the scaled frame time, switches the points when the number of
    /// leading reached thresholds changed (marking only those whose state changes), then shows the fill on the
    /// bar's image.
    void Update();
};

}  // namespace Tavro::UI
