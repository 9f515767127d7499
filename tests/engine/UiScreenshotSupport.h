#pragma once
// Renders the canvases of the running test host into an offscreen frame. Kept apart from the UI headers: the
// rendering layer's frame picture and the UI's Image component share a name.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/testing/Host.h"

namespace UiTest {

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    /// The colour at pixel (x, y) in screen space (origin bottom-left).
    [[nodiscard]] Engine::Color At(int x, int y) const;
};

/// One frame of the host through the offscreen presenter (the screen's size), cleared to background.
[[nodiscard]] CapturedFrame RenderUiOffscreen(Engine::Testing::Host& host, Engine::Color background);

}  // namespace UiTest
