#pragma once
// FakeInput: scripted fingers for tutorials, written over finger 0 with FingerInput::SetDefault.

#include "engine/math/Vector2.h"
#include "input/Finger.h"

namespace Tavro::Input {

/// Builders of scripted finger states. MoveFinger and EndWithUpThisFrame change the finger in place and mark it
/// with id -1 (FingerInput::SetById stamps the id it stores under).
class FakeInput {
public:
    /// A touch-down at screenPos: every position there, down and downThisFrame set, id 0.
    [[nodiscard]] static Finger StartWithDownThisFrame(Engine::Vector2 screenPos, bool onUI);
    /// One held sample at screenPos; totalDelta is this move's length alone; duration grows by the frame time.
    static void MoveFinger(Finger& finger, Engine::Vector2 screenPos, bool onUI);
    /// The lift sample at the finger's current position.
    static void EndWithUpThisFrame(Finger& finger, bool onUI);
};

}  // namespace Tavro::Input
