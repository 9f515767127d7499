#pragma once
// Runs the engine's GUI frame inside the test host's player, and taps or types at GUI points.

#include <memory>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/platform/Platform.h"
#include "engine/render/GuiHost.h"

namespace DevUITesting {

/// A headless GUI host whose frame runs at the player's GUI phase: every started component's OnGUI in each of
/// `passesPerFrame` passes, the GUI matrix and colour reset before each. Make it after the test host and drop it
/// before.
class GuiDriver {
public:
    GuiDriver(int screenWidth, int screenHeight, int passesPerFrame = 1);
    ~GuiDriver();
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    /// One player frame of `dt` seconds with the pointer up where it was.
    void Frame(float dt);
    /// A tap lasting `dt`: a frame with the pointer pressed at `guiPoint` (pixels, origin top-left), then one
    /// with it released there.
    void Tap(Engine::Vector2 guiPoint, float dt);
    /// Text for the focused field, delivered in the next frame.
    void Type(std::string_view text);

private:
    Engine::Platform platform_;
    std::unique_ptr<Engine::GuiHost> gui_;
    Engine::Vector2 pointer_{-1000.0f, -1000.0f};
    std::uint64_t hook_ = 0;
};

}  // namespace DevUITesting
