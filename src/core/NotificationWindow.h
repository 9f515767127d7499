#pragma once
// NotificationWindow: one message box of the on-screen notification overlay.

#include <string>

#include "core/Timer.h"
#include "engine/math/Rect.h"

namespace Tavro::Notification {

struct NotificationWindow {
    /// With a line break after every 30 code points.
    std::string message;
    /// GUI units of the overlay's reference resolution; the draw pass writes back where it drew the box.
    Engine::Rect rect{};
    Core::Timer lifeTimer;
};

}  // namespace Tavro::Notification
