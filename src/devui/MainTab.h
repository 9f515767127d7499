#pragma once
// The console's "Main" tab: the device's name, resetting all data, pausing the game.

#include "devui/DevUITabBase.h"

namespace Tavro::DevelopmentUI {

class MainTab final : public DevUITabBase {
public:
    void OnGUI(int width, int height) override;

    /// Deletes every saved file and the log folder while holding the log's file lock, so an append from another
    /// thread cannot fail half way through the deletion. Throws std::filesystem::filesystem_error.
    static void ResetData();
    /// Time scale 1 when it is 0, else 0.
    static void TogglePause() noexcept;
};

}  // namespace Tavro::DevelopmentUI
