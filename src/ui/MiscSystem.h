#pragma once

#include "ecs/SystemBase.h"

namespace Tavro::UI {

/// Shows the Active or Inactive object of every toggle pair marked changed this frame.
class MiscSystem : public Ecs::SystemBase {
public:
    void HandleStateChanges();
};

}  // namespace Tavro::UI
