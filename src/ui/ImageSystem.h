#pragma once

#include "ecs/SystemBase.h"

namespace Tavro::UI {

/// Shows the sprite (and colour, when colours are authored) of the new state on every image element marked
/// changed this frame. std::out_of_range for a state without an entry.
class ImageSystem : public Ecs::SystemBase {
public:
    void HandleUIStateChanges();
};

}  // namespace Tavro::UI
