#pragma once

#include "engine/SceneComponent.h"
#include "save/SaveUtils.h"

namespace Tavro::Save {

/// The component of the auto-save object: SaveAll on focus loss, on pause and on quit; regaining focus and
/// resuming do nothing. A failing save is not caught here: the engine logs it as an exception line and the next
/// notice tries again.
class SaveUtils::AutoSaveMono : public Engine::SceneComponent {
public:
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnQuit() override;
};

}  // namespace Tavro::Save
